#pragma once
// One dino species.
#include <functional>
#include <string>
#include <vector>

#include "core/data/DinoSkillSO.h"
#include "core/data/DropItems.h"
#include "core/data/GameEnums.h"
#include "engine/runtime/Assets.h"

class DinoDataSO : public eng::Asset {
 public:
  eng::AssetRef<DinoDataSO> evolutionDino;  // empty: never evolves
  int levelReadyToEvo = 0;
  std::string dinoID;  // the asset id
  std::string dinoName;
  std::string dinoIcon;
  bool nonButchable = false;
  DINO_HABITAT habitat = DINO_HABITAT::SHELTER;
  ITEM_RARITY rarity = ITEM_RARITY::COMMON;
  float workSpeedBonusPercent = 0;  // a fraction: 1.0 is 100 %
  bool isRideable = false;
  float speedMultiplierWhileRiding = 0;
  // The species model template (its root carries the species tuning).
  eng::TemplateRef dinoModel;
  int dinoSize = 0;
  DinoDietType dinoFeedType = DinoDietType::Herbivore;
  DINO_TYPE type = DINO_TYPE::NORMAL;
  float baseHunger = 0;
  int baseExp = 100;
  float expExponent = 1.4f;
  float healthExponent = 0.7f;
  float hungerExponent = 0.3f;
  int baseHP = 0;
  int baseATK = 0;
  int baseDEF = 0;
  std::vector<DropItems> dropItems;
  std::vector<DropItems> butchDropItems;
  std::vector<DinoSkillData> skills;

  // The owned-dino registry names the diets; it installs this source when it
  // exists. Until then the diet reads as its value name.
  static inline std::function<std::string(DinoDietType)> dietNameSource;
  std::string GetDinoDietString() const;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<DinoDataSO>& f);
};
