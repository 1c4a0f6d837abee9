/*
 * Checks the shop's entries and the shops that list them, and names their fields for the loader.
 * The base Validate covers what the kinds share, the costs and the gacha pool, and the kinds that
 * override it call it first and then check their own prize. A gacha's pool is searched through
 * nested gachas so that it cannot lead back to itself. ShopDataSO then checks its list of entries
 * by their kind, and CategoryIndexOf maps a rarity to the heading it is filed under.
 */
#include "core/data/ShopItemDataSO.h"

#include <unordered_set>
#include <vector>

#include "core/data/AssetChecks.h"
#include "core/data/ShopDataSO.h"
#include "core/data/ShopItemKinds.h"

using asset_checks::Require;
using asset_checks::RequireEnum;

namespace {
// A gacha whose pool reaches back to itself would roll forever. Each pool is
// looked at once, so pools that share gachas stay cheap to check.
bool PoolReaches(const ShopItemDataSO* from, const ShopItemDataSO* target) {
  // from starts out as seen and is usually the target as well, so the loop compares with target
  // before it asks seen; the other way round, the way back to the start would be skipped as
  // already visited.
  std::unordered_set<const ShopItemDataSO*> seen{from};
  std::vector<const ShopItemDataSO*> todo{from};
  while (!todo.empty()) {
    const ShopItemDataSO* pool = todo.back();
    todo.pop_back();
    for (const auto& e : pool->gachaItems) {
      // With gacha A holding B and B holding A, the first pass queues B and the second meets A in
      // B's pool and returns true.
      if (e.get() == target) return true;
      // Only gachas are opened, so a pool left in an entry with isGachaItem off does not count.
      // Empty entries are skipped here because a nested gacha's pool may not have been checked
      // yet. A loop that leaves target out ends the search with false and is found when one of its
      // own gachas is validated.
      if (e && e->isGachaItem && seen.insert(e.get()).second) todo.push_back(e.get());
    }
  }
  return false;
}
}  // namespace

void ShopItemDataSO::Validate(eng::LoadContext& ctx) {
  RequireEnum(ctx, gachaRarity, "gachaRarity");
  RequireEnum(ctx, goldCost.currencyType, "goldCost.currencyType");
  RequireEnum(ctx, diamondCost.currencyType, "diamondCost.currencyType");
  // A price of 0 is allowed.
  Require(ctx, goldCost.amount >= 0, "goldCost.amount", "must not be negative");
  Require(ctx, diamondCost.amount >= 0, "diamondCost.amount", "must not be negative");
  // The pool matters only while isGachaItem is set; otherwise its contents are left unchecked.
  if (isGachaItem) {
    Require(ctx, !gachaItems.empty(), "gachaItems", "a gacha entry needs a pool");
    for (size_t i = 0; i < gachaItems.size(); ++i)
      Require(ctx, static_cast<bool>(gachaItems[i]), "gachaItems", "entry " + std::to_string(i) + " is empty");
    Require(ctx, !PoolReaches(this, this), "gachaItems", "the pool contains the gacha itself");
  }
}

void ShopItemDataSO::Reflect(eng::FieldList<ShopItemDataSO>& f) {
  f.Field("defaultItemName", &ShopItemDataSO::defaultItemName)
      .Field("defaultItemSprite", &ShopItemDataSO::defaultItemSprite)
      .Field("isGachaItem", &ShopItemDataSO::isGachaItem)
      .Field("isRewadedAdsItem", &ShopItemDataSO::isRewadedAdsItem)
      .Field("gachaName", &ShopItemDataSO::gachaName)
      .Field("gachaIcon", &ShopItemDataSO::gachaIcon)
      .Field("gachaItems", &ShopItemDataSO::gachaItems)
      .Field("gachaRarity", &ShopItemDataSO::gachaRarity)
      .Field("goldCost", &ShopItemDataSO::goldCost)
      .Field("diamondCost", &ShopItemDataSO::diamondCost);
}

void ShopItemDataSO_Currency::Reflect(eng::FieldList<ShopItemDataSO_Currency>& f) {
  // Inherit brings in the base's fields, so a currency entry also takes the shared costs and gacha
  // fields; the other kinds below do the same.
  f.Inherit<ShopItemDataSO>()
      .Field("customeRarity", &ShopItemDataSO_Currency::customeRarity)
      .Field("itemWillGet", &ShopItemDataSO_Currency::itemWillGet);
}

void ShopItemDataSO_Dino::Validate(eng::LoadContext& ctx) {
  // The override replaces the base check, so without this call the costs and the gacha pool would
  // go unchecked.
  ShopItemDataSO::Validate(ctx);
  // Asked for even when isGachaItem is set, although the entry then shows its gacha name and icon.
  Require(ctx, static_cast<bool>(dinoData), "dinoData", "a dino entry needs a species");
}
void ShopItemDataSO_Dino::Reflect(eng::FieldList<ShopItemDataSO_Dino>& f) {
  f.Inherit<ShopItemDataSO>().Field("dinoData", &ShopItemDataSO_Dino::dinoData);
}

void ShopItemDataSO_Item::Validate(eng::LoadContext& ctx) {
  ShopItemDataSO::Validate(ctx);
  Require(ctx, static_cast<bool>(itemData), "itemData", "an item entry needs an item");
  // amount belongs to this kind, not to the base, so it is checked here; an entry that hands over
  // 0 items is rejected.
  Require(ctx, amount > 0, "amount", "must be above 0");
}
void ShopItemDataSO_Item::Reflect(eng::FieldList<ShopItemDataSO_Item>& f) {
  f.Inherit<ShopItemDataSO>()
      .Field("amount", &ShopItemDataSO_Item::amount)
      .Field("itemData", &ShopItemDataSO_Item::itemData);
}

void ShopItemDataSO_Skin::Validate(eng::LoadContext& ctx) {
  ShopItemDataSO::Validate(ctx);
  Require(ctx, static_cast<bool>(skinData), "skinData", "a skin entry needs a skin");
}
void ShopItemDataSO_Skin::Reflect(eng::FieldList<ShopItemDataSO_Skin>& f) {
  f.Inherit<ShopItemDataSO>().Field("skinData", &ShopItemDataSO_Skin::skinData);
}

void ShopItemDataSO_FarmSlot::Validate(eng::LoadContext& ctx) {
  ShopItemDataSO::Validate(ctx);
  Require(ctx, !farmID.empty(), "farmID", "a farm slot entry needs the farm's id");
  // Index 0 is valid; only negative ones are refused.
  Require(ctx, farmEntityIndex >= 0, "farmEntityIndex", "must not be negative");
  Require(ctx, static_cast<bool>(defaultSkinToGetWhenFirstUnlocked), "defaultSkinToGetWhenFirstUnlocked",
          "a farm slot needs its first skin");
}
void ShopItemDataSO_FarmSlot::Reflect(eng::FieldList<ShopItemDataSO_FarmSlot>& f) {
  f.Inherit<ShopItemDataSO>()
      .Field("farmID", &ShopItemDataSO_FarmSlot::farmID)
      .Field("farmEntityIndex", &ShopItemDataSO_FarmSlot::farmEntityIndex)
      .Field("defaultSkinToGetWhenFirstUnlocked", &ShopItemDataSO_FarmSlot::defaultSkinToGetWhenFirstUnlocked);
}

void ShopItemDataSO_ShelterSlot::Validate(eng::LoadContext& ctx) {
  ShopItemDataSO::Validate(ctx);
  Require(ctx, !shelterID.empty(), "shelterID", "a pen slot entry needs the pen's id");
  Require(ctx, shelterEntityIndex >= 0, "shelterEntityIndex", "must not be negative");
  Require(ctx, dinoMaxCapacity > 0, "dinoMaxCapacity", "must be above 0");
  RequireEnum(ctx, habitat, "habitat");
  Require(ctx, static_cast<bool>(defaultSkinToGetWhenFirstUnlocked), "defaultSkinToGetWhenFirstUnlocked",
          "a pen slot needs its first skin");
  // This reads through the skin reference, so it must stay after the check that the reference is
  // set.
  Require(ctx, defaultSkinToGetWhenFirstUnlocked->skinHabitat == habitat, "defaultSkinToGetWhenFirstUnlocked",
          "the skin's habitat differs from the pen's");
}
void ShopItemDataSO_ShelterSlot::Reflect(eng::FieldList<ShopItemDataSO_ShelterSlot>& f) {
  f.Inherit<ShopItemDataSO>()
      .Field("shelterID", &ShopItemDataSO_ShelterSlot::shelterID)
      .Field("shelterEntityIndex", &ShopItemDataSO_ShelterSlot::shelterEntityIndex)
      .Field("dinoMaxCapacity", &ShopItemDataSO_ShelterSlot::dinoMaxCapacity)
      .Field("habitat", &ShopItemDataSO_ShelterSlot::habitat)
      .Field("defaultSkinToGetWhenFirstUnlocked", &ShopItemDataSO_ShelterSlot::defaultSkinToGetWhenFirstUnlocked);
}

int ShopDataSO::CategoryIndexOf(ITEM_RARITY rarity) {
  // GACHA has to be caught before the shift, because its heading comes first whatever its own enum
  // value is. The other rarities move up by one to make room: COMMON lands in 1 and SPECIAL in 5,
  // which fills the six headings.
  if (rarity == ITEM_RARITY::GACHA) return 0;
  return static_cast<int>(rarity) + 1;
}

void ShopDataSO::Validate(eng::LoadContext& ctx) {
  // More than six categories pass; fewer would leave some CategoryIndexOf results without a
  // heading.
  Require(ctx, static_cast<int>(shopCategories.size()) >= kCategoryCount, "shopCategories",
          "a shop needs " + std::to_string(kCategoryCount) + " categories (gacha, then COMMON to SPECIAL)");
  // A shop with no entries passes.
  for (size_t i = 0; i < shopItems.size(); ++i) {
    Require(ctx, static_cast<bool>(shopItems[i]), "shopItems", "entry " + std::to_string(i) + " is empty");
    // Every shop is served in shop mode, where a farm or pen slot can never
    // be bought (slots are unlocked in the world): its card would take a tap
    // and do nothing.
    const ShopItemDataSO* e = shopItems[i].get();
    // The casts go by the entry's actual type, so a kind derived from either slot type is refused
    // too. The message reads the entry's id even when the check passes, which is why the emptiness
    // check has to come first.
    Require(ctx,
            !dynamic_cast<const ShopItemDataSO_FarmSlot*>(e) && !dynamic_cast<const ShopItemDataSO_ShelterSlot*>(e),
            "shopItems",
            "entry " + std::to_string(i) + " ('" + e->id + "') is a farm or pen slot, which is unlocked in the world");
  }
}

void ShopDataSO::Reflect(eng::FieldList<ShopDataSO>& f) {
  f.Field("shopName", &ShopDataSO::shopName)
      .Field("shopCategories", &ShopDataSO::shopCategories)
      .Field("shopItems", &ShopDataSO::shopItems);
}
