#pragma once
// Lets a template's scene events play the exploration scene's effects at
// the template's object (the bones where a dino fell).
#include "creatures/ExplorationVFXManager.h"
#include "engine/runtime/Runtime.h"

class FXManagerCaller : public eng::Component {
 public:
  eng::Handle<ExplorationVFXManager> fxManager;

  void SpawnDeadBones();

  void Start() override;

  static void Reflect(eng::FieldList<FXManagerCaller>& f) {
    f.Callable("SpawnDeadBones", &FXManagerCaller::SpawnDeadBones);
  }
};
