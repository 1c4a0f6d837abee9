#pragma once
// The older incubator shop: one card per incubator skin on sale; a card's
// confirmed purchase is paid in gold here and places the incubator at the
// sign's position. The incubator sign now uses the shop panel instead.
#include <functional>
#include <vector>

#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIPanelShop_ConfirmationBuy;

class UIEggIncubatorShopCard : public eng::Component {
 public:
  eng::Handle<UIPanelShop_ConfirmationBuy> _uiPanelShopConfirmationBuy;
  eng::Handle<eng::Label> _priceText;  // never filled
  eng::Handle<eng::Image> _eggIncubatorIcon;
  eng::AssetRef<ShopItemDataSO_Skin> GetEggIncubatorData;
  eng::Event<UIEggIncubatorShopCard*> OnClickPurchasedButton;

  void SetEggIncubatorStat(const ShopItemDataSO_Skin* eggIncubatorData);
  void PurchasedButton();
  void OnButtonConfirmBuyClick();

  static void Reflect(eng::FieldList<UIEggIncubatorShopCard>& f);
};

class UIShopEggIncubator : public eng::Component {
 public:
  eng::TemplateRef cardTemplate;
  eng::Handle<eng::GameObject> _parentCard;
  std::vector<eng::AssetRef<ShopItemDataSO_Skin>> _shopItemData;
  eng::Vec3 SignPosition{0, 0, 0};
  std::function<void()> OnPurchased;
  std::vector<eng::Handle<UIEggIncubatorShopCard>> _cards;

  void InitializeCard();
  void ResetCard();
  void OnButtonConfirmBuyClick(UIEggIncubatorShopCard* cardSelected);

  void OnEnable() override { InitializeCard(); }
  void OnDisable() override { ResetCard(); }
  static void Reflect(eng::FieldList<UIShopEggIncubator>& f);
};
