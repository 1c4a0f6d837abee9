/*
 * Skins are told apart by runtime type, described field by field for loading, and checked on the
 * loaded values. The shelter and farm kinds call the base Validate first and inherit the base
 * field list, so the shared fields are handled in one place. The base check also fills skinID,
 * which the skin lookup depends on.
 */
#include "core/data/SkinDataSO.h"

#include "core/data/AssetChecks.h"
#include "core/data/SkinKinds.h"

using asset_checks::Require;
using asset_checks::RequireEnum;

// A dynamic_cast of a null pointer gives null, so a null skin answers false without a check of its
// own. A class derived from the lasso skin would also pass.
bool SkinDataSO::IsSkinLasso(const SkinDataSO* skin) { return dynamic_cast<const SkinDataSO_Lasso*>(skin) != nullptr; }
bool SkinDataSO::IsSkinSlingshot(const SkinDataSO* skin) {
  return dynamic_cast<const SkinDataSO_Slingshot*>(skin) != nullptr;
}
bool SkinDataSO::IsSkinKandang(const SkinDataSO* skin) {
  return dynamic_cast<const SkinDataSO_Kandang*>(skin) != nullptr;
}

void SkinDataSO::Validate(eng::LoadContext& ctx) {
  // skinID is not in the Reflect list; it gets its value here. AllSkinDatabase::GetSkinData
  // compares against it, so a derived Validate that skipped the base call would leave the skin
  // impossible to find by its id.
  skinID = id;
  asset_checks::RequireLocalized(ctx, skinNameLocalize, "skinNameLocalize");
  RequireEnum(ctx, rarity, "rarity");
}

void SkinDataSO::Reflect(eng::FieldList<SkinDataSO>& f) {
  f.Field("skinNameLocalize", &SkinDataSO::skinNameLocalize)
      .Field("skinIcon", &SkinDataSO::skinIcon)
      .Field("rarity", &SkinDataSO::rarity)
      .Field("prefabSkin", &SkinDataSO::prefabSkin);
}

void SkinDataSO_Shelter::Validate(eng::LoadContext& ctx) {
  SkinDataSO::Validate(ctx);
  RequireEnum(ctx, skinHabitat, "skinHabitat");
  // Claims scale experience by amount / maxCapGold.
  Require(ctx, maxCapGold > 0, "maxCapGold", "must be above 0");
  Require(ctx, baseGoldPerSecond >= 0, "baseGoldPerSecond", "must not be negative");
  Require(ctx, dinoHungerDecreasedEachProduce >= 0, "dinoHungerDecreasedEachProduce", "must not be negative");
}

void SkinDataSO_Shelter::Reflect(eng::FieldList<SkinDataSO_Shelter>& f) {
  // Without Inherit, a shelter skin would list only its own fields, and the name, icon, rarity and
  // prefab would be left out.
  f.Inherit<SkinDataSO>()
      .Field("maxCapGold", &SkinDataSO_Shelter::maxCapGold)
      .Field("baseGoldPerSecond", &SkinDataSO_Shelter::baseGoldPerSecond)
      .Field("skinHabitat", &SkinDataSO_Shelter::skinHabitat)
      .Field("dinoExpAddedEachProduce", &SkinDataSO_Shelter::dinoExpAddedEachProduce)
      .Field("dinoHungerDecreasedEachProduce", &SkinDataSO_Shelter::dinoHungerDecreasedEachProduce)
      .Field("baseExpEarn", &SkinDataSO_Shelter::baseExpEarn);
}

// The result replaces the stored time as whole seconds: 1.5 minutes gives 90, and 0.375 minutes is
// 22.5 seconds, which becomes 22.
void SkinDataSO_FarmProduction::ConvertMinutesToSeconds(float minutes) {
  productionMaxTime = eng::Mathf::RoundToInt(minutes * 60.0f);
}
void SkinDataSO_FarmProduction::ConvertHoursToSeconds(float hours) {
  productionMaxTime = eng::Mathf::RoundToInt(hours * 3600.0f);
}
void SkinDataSO_FarmProduction::ConvertDaysToSeconds(float days) {
  productionMaxTime = eng::Mathf::RoundToInt(days * 86400.0f);
}

void SkinDataSO_FarmProduction::Validate(eng::LoadContext& ctx) {
  SkinDataSO::Validate(ctx);
  // The cast turns the reference into a plain condition that holds when a feed is linked.
  Require(ctx, static_cast<bool>(foodToProduce), "foodToProduce", "a farm skin needs the feed it produces");
  // The field defaults to 0, so a farm skin whose data never sets a time fails here too.
  Require(ctx, productionMaxTime > 0, "productionMaxTime", "must be above 0");
  // The time per unit and the claim experience divide by it.
  Require(ctx, productionMaxAmount > 0, "productionMaxAmount", "must be above 0");
  Require(ctx, dinoHungerDecreasedEachProduce >= 0, "dinoHungerDecreasedEachProduce", "must not be negative");
}

void SkinDataSO_FarmProduction::Reflect(eng::FieldList<SkinDataSO_FarmProduction>& f) {
  f.Inherit<SkinDataSO>()
      .Field("foodToProduce", &SkinDataSO_FarmProduction::foodToProduce)
      .Field("productionMaxTime", &SkinDataSO_FarmProduction::productionMaxTime)
      .Field("productionMaxAmount", &SkinDataSO_FarmProduction::productionMaxAmount)
      .Field("dinoExpAddedEachProduce", &SkinDataSO_FarmProduction::dinoExpAddedEachProduce)
      .Field("dinoHungerDecreasedEachProduce", &SkinDataSO_FarmProduction::dinoHungerDecreasedEachProduce)
      .Field("baseExpEarn", &SkinDataSO_FarmProduction::baseExpEarn);
}
