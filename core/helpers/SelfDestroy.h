#pragma once
// Destroys its own object a while after its first frame.
#include "engine/runtime/Runtime.h"

class SelfDestroy : public eng::Component {
 public:
  float destroyDelayTime = 5;

  void Start() override { world().Destroy(gameObject(), destroyDelayTime); }
  static void Reflect(eng::FieldList<SelfDestroy>& f) { f.Field("destroyDelayTime", &SelfDestroy::destroyDelayTime); }
};
