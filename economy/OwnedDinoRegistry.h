#pragma once
// What rewards and captures need of the owned-dino registry: a new owned
// dino of a species. The registry's manager implements it; the callers find
// it in the current world.
#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"

class OwnedDinoRegistry {
 public:
  virtual ~OwnedDinoRegistry() = default;
  // A new owned dino at level 1, also when the species is already owned.
  virtual void AddDino(const DinoDataSO* dinoData) = 0;

  static OwnedDinoRegistry* Find() {
    eng::World* world = eng::World::TryCurrent();
    return world ? world->FindObjectOfType<OwnedDinoRegistry>(true) : nullptr;
  }
};
