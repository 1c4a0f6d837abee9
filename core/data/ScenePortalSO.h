#pragma once
// One travel destination.
#include <string>

#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Assets.h"

class DinoDataSO;

class ScenePortalSO : public eng::Asset {
 public:
  bool isNeedToChooseDinoAssist = false;
  std::string sceneName;  // the scene loaded; also the per-scene save key suffix
  // The destination's name as the travel panel shows it.
  eng::LocalizedString sceneNameLocalize;
  int energyCost = 0;
  std::string previewScene;
  // When set, the destination opens only while the player owns a dino of it.
  eng::AssetRef<DinoDataSO> dinoRequirementToUnlock;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ScenePortalSO>& f);
};
