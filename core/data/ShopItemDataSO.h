#pragma once
// One entry the shop sells; the base of every shop kind (ShopItemKinds.h).
#include <string>
#include <vector>

#include "core/data/Cost.h"
#include "core/data/GameEnums.h"
#include "engine/runtime/Assets.h"

class ShopItemDataSO : public eng::Asset {
 public:
  std::string defaultItemName;
  std::string defaultItemSprite;
  bool isGachaItem = false;
  bool isRewadedAdsItem = false;
  std::string gachaName;
  std::string gachaIcon;
  std::vector<eng::AssetRef<ShopItemDataSO>> gachaItems;
  ITEM_RARITY gachaRarity = ITEM_RARITY::COMMON;
  Cost goldCost;
  Cost diamondCost;

  // A gacha entry answers from its gacha fields; otherwise each kind answers
  // for itself.
  std::string GetItemName() const { return isGachaItem ? gachaName : KindName(); }
  std::string GetItemIcon() const { return isGachaItem ? gachaIcon : KindIcon(); }
  ITEM_RARITY GetItemRarity() const { return isGachaItem ? gachaRarity : KindRarity(); }
  Cost GetCost(bool isDiamond) const { return isDiamond ? diamondCost : goldCost; }

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ShopItemDataSO>& f);

 protected:
  virtual std::string KindName() const { return defaultItemName; }
  virtual std::string KindIcon() const { return defaultItemSprite; }
  virtual ITEM_RARITY KindRarity() const { return ITEM_RARITY::COMMON; }
};
