#pragma once
// Removes its object once the object itself is hidden (its close button
// deactivates it). Hiding a parent leaves it alone.
#include "engine/runtime/Runtime.h"

class DestroyWhenHidden : public eng::Component {
 public:
  void OnDisable() override {
    if (!gameObject()->activeSelf()) world().Destroy(gameObject());
  }
};
