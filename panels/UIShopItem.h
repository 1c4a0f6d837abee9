#pragma once
// One card of the shop: name, icon, pack size, one info line, the owned-out
// mark and the gold and diamond price buttons (or, on a rewarded-ad card, the
// ad button). The price buttons raise the card's events; the shop panel
// opens the confirmation for them.
#include <string>

#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/UIButtonCost.h"

class PlayerDataManager;

class UIShopItem : public eng::Component {
 public:
  eng::Handle<PlayerDataManager> playerDataManager;
  eng::AssetRef<ShopItemDataSO> shopItemSO;
  eng::Handle<eng::Label> textItemName;
  eng::Handle<eng::Image> imgIcon;
  eng::Handle<eng::GameObject> customizeAmountParent;
  eng::Handle<eng::Label> textAmount;
  eng::Handle<eng::Label> textCustomeInfo;
  eng::Handle<eng::GameObject> textIsOwned;
  eng::Handle<UIButtonCost> btnCostGold;
  eng::Handle<UIButtonCost> btnCostDiamond;
  eng::Handle<eng::GameObject> btnRewardedAd;

  eng::Event<UIShopItem*> OnBuyWithGold;
  eng::Event<UIShopItem*> OnBuyWithDiamond;
  eng::Event<UIShopItem*> OnGotRewardedAd;  // never raised

  void Set(const ShopItemDataSO* itemData);
  void SetCustomeInfo(const ShopItemDataSO* shopItem);
  void CheckMaxoutOwned();

  void ClickBuyWithGold() { OnBuyWithGold.Invoke(this); }
  void ClickBuyWithDiamond() { OnBuyWithDiamond.Invoke(this); }
  // The reward step of an ad card: a free purchase of the entry.
  void GetRewardedAd();
  void AfterGotRewardedAd() {}

  // The info line of an entry ("+25% Farm Speed", "12 Feed Power", ...).
  static std::string CustomeInfoOf(const ShopItemDataSO* shopItem);

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIShopItem>& f);

 private:
  PlayerDataManager* Data();
  bool subscribed_ = false;
};
