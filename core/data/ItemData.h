#pragma once
// One inventory item; the base of eggs, dung and feed.
#include <string>

#include "core/data/Cost.h"
#include "core/data/GameEnums.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Assets.h"

class ItemData : public eng::Asset {
 public:
  eng::LocalizedString itemNameLocalize;
  std::string itemID;  // the asset id
  ITEM_RARITY rarity = ITEM_RARITY::COMMON;
  std::string itemIcon;
  bool canBeSold = false;
  Cost soldPrice;
  // The item's world object, made when it is dropped, spawned or held.
  eng::TemplateRef Object;

  std::string GetItemName() const { return itemNameLocalize.GetLocalizedString(); }

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ItemData>& f);
};
