#pragma once
// The skin kinds: lasso, slingshot, pen, shelter (production), farm
// production and egg incubator.
#include "core/data/FeedDataSO.h"
#include "core/data/SkinDataSO.h"

class SkinDataSO_Lasso : public SkinDataSO {
 public:
  float capturePercentageBonus = 0;
  static void Reflect(eng::FieldList<SkinDataSO_Lasso>& f) {
    f.Inherit<SkinDataSO>().Field("capturePercentageBonus", &SkinDataSO_Lasso::capturePercentageBonus);
  }
};

class SkinDataSO_Slingshot : public SkinDataSO {
 public:
  int bonusDamage = 0;
  static void Reflect(eng::FieldList<SkinDataSO_Slingshot>& f) {
    f.Inherit<SkinDataSO>().Field("bonusDamage", &SkinDataSO_Slingshot::bonusDamage);
  }
};

class SkinDataSO_Kandang : public SkinDataSO {
 public:
  static void Reflect(eng::FieldList<SkinDataSO_Kandang>& f) { f.Inherit<SkinDataSO>(); }
};

class SkinDataSO_Shelter : public SkinDataSO {
 public:
  int maxCapGold = 0;
  float baseGoldPerSecond = 0;
  DINO_HABITAT skinHabitat = DINO_HABITAT::SHELTER;
  int dinoExpAddedEachProduce = 0;
  float dinoHungerDecreasedEachProduce = 0;
  int baseExpEarn = 100;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<SkinDataSO_Shelter>& f);
};

class SkinDataSO_FarmProduction : public SkinDataSO {
 public:
  eng::AssetRef<FeedDataSO> foodToProduce;
  int productionMaxTime = 0;    // seconds for a full batch
  int productionMaxAmount = 0;  // units in a full batch
  int dinoExpAddedEachProduce = 0;
  float dinoHungerDecreasedEachProduce = 0;
  int baseExpEarn = 0;

  // Authoring helpers (the authoring command calls them, the game never
  // does): set productionMaxTime from another unit, rounded half to even.
  void ConvertMinutesToSeconds(float minutes);
  void ConvertHoursToSeconds(float hours);
  void ConvertDaysToSeconds(float days);

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<SkinDataSO_FarmProduction>& f);
};

class SkinDataSO_EggIncubator : public SkinDataSO {
 public:
  static void Reflect(eng::FieldList<SkinDataSO_EggIncubator>& f) { f.Inherit<SkinDataSO>(); }
};
