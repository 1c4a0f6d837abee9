#pragma once
// An attack's area: a sphere or an axis-aligned box centred on its object.
#include "engine/runtime/Runtime.h"

class HitBoxArea : public eng::Component {
 public:
  enum class AREA_TYPE { SQUARE = 0, SPHERE = 1 };

  AREA_TYPE areaType = AREA_TYPE::SPHERE;
  eng::Vec3 boxSize{1, 1, 1};  // full size; the overlap uses half of it
  float radiusSize = 1;

  static void Reflect(eng::FieldList<HitBoxArea>& f);
};
DINO_ENUM_NAMES(HitBoxArea::AREA_TYPE, "SQUARE", "SPHERE")
