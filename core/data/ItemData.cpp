/*
 * Holds the load checks and field lists of items, eggs and food. The egg and food versions of
 * Validate run the ItemData one first, so itemID is set and the shared fields are checked before
 * their own. Failures go through Require, which records the field name in the load context before
 * failing.
 */
#include "core/data/ItemData.h"

#include "core/data/AssetChecks.h"
#include "core/data/DinoDataSO.h"
#include "core/data/DinoPoopItemSO.h"
#include "core/data/EggDataSO.h"
#include "core/data/FeedDataSO.h"

using asset_checks::Require;
using asset_checks::RequireEnum;

void ItemData::Validate(eng::LoadContext& ctx) {
  // Replaces whatever itemID held; the field is not in the list below, so content does not supply
  // it.
  itemID = id;
  asset_checks::RequireLocalized(ctx, itemNameLocalize, "itemNameLocalize");
  RequireEnum(ctx, rarity, "rarity");
  RequireEnum(ctx, soldPrice.currencyType, "soldPrice.currencyType");
  Require(ctx, soldPrice.amount >= 0, "soldPrice.amount", "must not be negative");
}

void ItemData::Reflect(eng::FieldList<ItemData>& f) {
  f.Field("itemNameLocalize", &ItemData::itemNameLocalize)
      .Field("rarity", &ItemData::rarity)
      .Field("itemIcon", &ItemData::itemIcon)
      .Field("canBeSold", &ItemData::canBeSold)
      .Field("soldPrice", &ItemData::soldPrice)
      .Field("Object", &ItemData::Object);
}

// EggDataSO.h only forward-declares DinoDataSO; its full definition is included here.
void EggHatchingChance::Reflect(eng::FieldList<EggHatchingChance>& f) {
  f.Field("dinoData", &EggHatchingChance::dinoData).Field("chance", &EggHatchingChance::chance);
}

void EggDataSO::Validate(eng::LoadContext& ctx) {
  ItemData::Validate(ctx);
  Require(ctx, incubationTime >= 0, "incubationTime", "must not be negative");
  Require(ctx, !hatchChances.empty(), "hatchChances", "an egg needs at least one species to hatch");
  float total = 0;
  for (size_t i = 0; i < hatchChances.size(); ++i) {
    Require(ctx, static_cast<bool>(hatchChances[i].dinoData), "hatchChances",
            "entry " + std::to_string(i) + " names no species");
    Require(ctx, hatchChances[i].chance >= 0, "hatchChances", "entry " + std::to_string(i) + " has a negative chance");
    total += hatchChances[i].chance;
  }
  // The sum need not be 1: chances of 0.5 and 1.5 pass.
  Require(ctx, total > 0, "hatchChances", "the chances add up to 0");
  // A hatch draws one of chance x 100 tickets per entry: a table whose
  // chances all round to no ticket could hatch nothing.
  bool anyTicket = false;
  // One entry worth a ticket is enough. Two entries of 0.004 pass the sum check with 0.008, yet
  // each rounds from 0.4 to 0 tickets and the egg is rejected; adding an entry of 0.01 gives 1
  // ticket and passes.
  for (const auto& entry : hatchChances) anyTicket = anyTicket || eng::Mathf::RoundToInt(entry.chance * 100.0f) >= 1;
  Require(ctx, anyTicket, "hatchChances", "no entry gives a hatch ticket (chances are fractions: 0.25 is 25 tickets)");
}

void EggDataSO::Reflect(eng::FieldList<EggDataSO>& f) {
  f.Inherit<ItemData>()
      .Field("incubationTime", &EggDataSO::incubationTime)
      .Field("hatchChances", &EggDataSO::hatchChances);
}

void FeedDataSO::Validate(eng::LoadContext& ctx) {
  ItemData::Validate(ctx);
  RequireEnum(ctx, dinoFeedType, "dinoFeedType");
  Require(ctx, feedPower >= 0, "feedPower", "must not be negative");
}
