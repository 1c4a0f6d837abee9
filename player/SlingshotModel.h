#pragma once
// The slingshot's pad: drawn from its rest point towards the fully drawn
// point with the power, and springing back on release.
#include "engine/runtime/Runtime.h"

class SlingshotModel : public eng::Component {
 public:
  eng::Handle<eng::GameObject> startPoint;
  eng::Handle<eng::GameObject> endPoint;
  eng::Handle<eng::GameObject> modelBowPad;

  // Seconds the pad takes to spring back.
  static constexpr float kReleaseDuration = 0.2f;

  void StartBow();
  void MoveBow(float power);
  void ReleaseBow();

  static void Reflect(eng::FieldList<SlingshotModel>& f);
};
