#pragma once
// The exploration scene's hit effects: a floating number for every hit that
// lands, and the bones of a fallen dino.
#include "engine/render/FeedbackPlayer.h"
#include "engine/runtime/Runtime.h"

class ExplorationVFXManager : public eng::Component {
 public:
  static inline eng::Handle<ExplorationVFXManager> instance;

  eng::TemplateRef dmgVfx;  // the floating damage-number template
  eng::Handle<eng::FeedbackPlayer> onDinoDeadFX;

  void SpawnDinoBonesDead(eng::Vec3 position);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(eng::FieldList<ExplorationVFXManager>& f) {
    f.Field("dmgVfx", &ExplorationVFXManager::dmgVfx).Field("onDinoDeadFX", &ExplorationVFXManager::onDinoDeadFX);
  }

 private:
  void SpawnDamageNumber(int amount, eng::Vec3 position);
};
