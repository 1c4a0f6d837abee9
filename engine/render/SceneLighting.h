#pragma once
// The light of a scene: one sun shining along its object's forward, an
// ambient term, the sky colour and distance fog. Without one in the scene
// the renderer uses these defaults.
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

struct LightingValues {
  Vec3 sunDirection = glm::normalize(Vec3(-0.4f, -1.0f, -0.3f));  // where the light travels
  Color sunColor{1.0f, 0.96f, 0.88f, 1};
  float sunIntensity = 1.0f;
  Color ambientColor{0.42f, 0.46f, 0.52f, 1};
  Color fogColor{0.70f, 0.80f, 0.90f, 1};
  float fogStart = 40;
  float fogEnd = 160;
  bool fog = true;
};

class SceneLighting : public Component {
 public:
  Color sunColor{1.0f, 0.96f, 0.88f, 1};
  float sunIntensity = 1.0f;
  Color ambientColor{0.42f, 0.46f, 0.52f, 1};
  Color fogColor{0.70f, 0.80f, 0.90f, 1};
  float fogStart = 40;
  float fogEnd = 160;
  bool fog = true;

  LightingValues values() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(FieldList<SceneLighting>& f);
};

}  // namespace eng
