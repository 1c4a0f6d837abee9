#pragma once
// The shared "buy this?" sub-panel. In shop mode it buys the entry for its
// gold or diamond price through the transaction manager; in unlock mode it
// pays a given price for a slot or skin in the world. A success hides it; a
// failure leaves it open under the not-enough-currency panel.
#include "core/data/Cost.h"
#include "core/data/ShopItemKinds.h"
#include "engine/runtime/Runtime.h"

class UIShopItem;
class UIButtonCost;

class UIPanelShop_ConfirmationBuy : public eng::Component {
 public:
  eng::AssetRef<ShopItemDataSO> currentItemToBuy;
  eng::Handle<UIShopItem> highlightShopItem;
  eng::Handle<UIButtonCost> uIButtonCost;
  bool isDiamondBuy = false;
  bool isBuyItemShop = true;
  Cost cost;
  eng::Event<bool> OnUnlockSuccess;

  void Set(const ShopItemDataSO* item, bool isDiamondBuy);
  void SetBuyUnlock(const ShopItemDataSO* item, Cost cost);
  // The confirm button.
  void Buy();
  // The cancel button.
  void Close() { gameObject()->SetActive(false); }

  static void Reflect(eng::FieldList<UIPanelShop_ConfirmationBuy>& f);

 private:
  void Show(const ShopItemDataSO* item, Cost price);
};
