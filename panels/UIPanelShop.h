#pragma once
// The shop: the entries of one authored shop as cards in content groups by
// category (the gacha, then the rarities), with category buttons that slide
// the list to a group. A priced card opens the purchase confirmation; a
// successful purchase raises OnPurchase with the bought skin (none for other
// goods), which the incubator sign listens to.
//
// The panel listens to its confirmation from the moment a price is chosen
// until a purchase succeeds or the panel closes, so a refused purchase can
// be tried again from the same confirmation.
#include <vector>

#include "core/data/ShopDataSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "ranch/IncubatorShopPanel.h"
#include "ui/PanelData.h"

class PlayerDataManager;
class UIShopItem;
class UIPanelShop_ConfirmationBuy;

class UIPanelShop : public eng::Component, public PanelData<const ShopDataSO*>, public IncubatorShopPanel {
 public:
  eng::Handle<PlayerDataManager> playerDataManager;
  eng::AssetRef<ShopDataSO> currentShopData;
  eng::Handle<eng::Label> textShopTitle;
  std::vector<eng::Handle<eng::Button>> btnCategories;
  eng::Handle<eng::ScrollRect> scrollRect;
  eng::TemplateRef shopItemTemplate;
  eng::TemplateRef rewardedAdItemTemplate;
  std::vector<eng::Handle<eng::Image>> parentContent;
  eng::Handle<UIPanelShop_ConfirmationBuy> panelShop_ConfirmationBuy;
  eng::Handle<UIShopItem> currentSelectedCard;
  std::vector<eng::Handle<UIShopItem>> cards;

  void Set(const ShopDataSO* shop) override;
  void OnBuyWithGold(UIShopItem* item);
  void OnBuyWithDiamond(UIShopItem* item);
  void Item_OnGotRewardedAd(UIShopItem*) {}
  void ShowConfirmationPanel(bool isDiamond);
  void OnBuySuccess(bool ok);
  void SnapRect(float posXToSnap);
  // The close button.
  void ClosePanel() { gameObject()->SetActive(false); }

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UIPanelShop>& f);

 private:
  eng::Routine SetUpSnaps();
  void StopListeningToConfirmation();
  void DropCards();
  eng::Subscription confirmSub_ = 0;
  std::vector<eng::Subscription> snapSubs_;
};
