/*
 * Each kind of shop entry derives from one base and differs in what it hands over. The currency,
 * dino, item and skin kinds answer the base's Kind hooks by reading their payload at the moment of
 * the call, so they keep no copy of a name or rarity. An unset asset reference gives empty text
 * and COMMON instead of a null dereference. The farm and shelter slot kinds override no Kind hook
 * and carry an id, an index and a default skin.
 */
#pragma once
// What a shop entry gives: currency, a dino, items, a skin, or a farm or pen
// slot.
#include <string>

#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/ShopItemDataSO.h"
#include "core/data/SkinKinds.h"

class ShopItemDataSO_Currency : public ShopItemDataSO {
 public:
  // KindRarity returns this field as it stands, since the rarity is not taken from a linked asset
  // as in the dino, item and skin kinds.
  ITEM_RARITY customeRarity = ITEM_RARITY::COMMON;
  Cost itemWillGet;

  static void Reflect(eng::FieldList<ShopItemDataSO_Currency>& f);

 protected:
  std::string KindName() const override { return CurrencyText(itemWillGet.currencyType, itemWillGet.amount); }
  ITEM_RARITY KindRarity() const override { return customeRarity; }
};

class ShopItemDataSO_Dino : public ShopItemDataSO {
 public:
  eng::AssetRef<DinoDataSO> dinoData;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ShopItemDataSO_Dino>& f);

 protected:
  std::string KindName() const override { return dinoData ? dinoData->dinoName : std::string(); }
  std::string KindIcon() const override { return dinoData ? dinoData->dinoIcon : std::string(); }
  // An unset reference reads as COMMON, so this result alone cannot tell a missing dino from a
  // common one.
  ITEM_RARITY KindRarity() const override { return dinoData ? dinoData->rarity : ITEM_RARITY::COMMON; }
};

class ShopItemDataSO_Item : public ShopItemDataSO {
 public:
  int amount = 1;
  eng::AssetRef<ItemData> itemData;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ShopItemDataSO_Item>& f);

 protected:
  // The name leaves amount out: entries for 1 and for 10 of the same item give the same text here.
  std::string KindName() const override { return itemData ? itemData->GetItemName() : std::string(); }
  std::string KindIcon() const override { return itemData ? itemData->itemIcon : std::string(); }
  ITEM_RARITY KindRarity() const override { return itemData ? itemData->rarity : ITEM_RARITY::COMMON; }
};

class ShopItemDataSO_Skin : public ShopItemDataSO {
 public:
  eng::AssetRef<SkinDataSO> skinData;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ShopItemDataSO_Skin>& f);

 protected:
  std::string KindName() const override { return skinData ? skinData->GetSkinName() : std::string(); }
  std::string KindIcon() const override { return skinData ? skinData->skinIcon : std::string(); }
  ITEM_RARITY KindRarity() const override { return skinData ? skinData->rarity : ITEM_RARITY::COMMON; }
};

class ShopItemDataSO_FarmSlot : public ShopItemDataSO {
 public:
  std::string farmID;
  int farmEntityIndex = 0;
  eng::AssetRef<SkinDataSO_FarmProduction> defaultSkinToGetWhenFirstUnlocked;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ShopItemDataSO_FarmSlot>& f);
};

class ShopItemDataSO_ShelterSlot : public ShopItemDataSO {
 public:
  std::string shelterID;
  int shelterEntityIndex = 0;
  int dinoMaxCapacity = 0;
  DINO_HABITAT habitat = DINO_HABITAT::SHELTER;
  eng::AssetRef<SkinDataSO_Shelter> defaultSkinToGetWhenFirstUnlocked;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<ShopItemDataSO_ShelterSlot>& f);
};
