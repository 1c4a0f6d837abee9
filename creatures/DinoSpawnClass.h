#pragma once
// Makes field dinos from the field-dino template: the species model, its
// stats, named after the species.
#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"

class DinoBase;

class DinoSpawnClass {
 public:
  // The new body, or null (logged) when the template or the model failed.
  static DinoBase* SpawnDino(const DinoDataSO* data, eng::Vec3 position, bool isPlayersDino);
  static DinoBase* Instantiate(const eng::TemplateRef& tmpl, eng::Vec3 position, eng::Quat rotation);
};
