#pragma once
// How a mesh looks: a colour, and optionally a PNG texture (a path under the
// content folder) multiplied by it.
#include <string>

#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

struct Material {
  Color color = Color::White();
  std::string texture;  // e.g. "textures/bark.png"; empty for plain colour
  bool unlit = false;   // ignores the sun (sky domes, glowing parts)

  static void Reflect(FieldList<Material>& f) {
    f.Field("color", &Material::color).Field("texture", &Material::texture).Field("unlit", &Material::unlit);
  }
};

}  // namespace eng
