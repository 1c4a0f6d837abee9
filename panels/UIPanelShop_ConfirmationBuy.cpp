/*
 * Holds one pending purchase and carries it out on confirm. Set and SetBuyUnlock each store the
 * entry and the mode flag, then share Show to fill the preview and the price. Buy reads the flag
 * to choose the transaction call, and the outcome goes out through OnUnlockSuccess.
 */
#include "panels/UIPanelShop_ConfirmationBuy.h"

#include "economy/TransactionManager.h"
#include "panels/UIShopItem.h"
#include "ui/UIButtonCost.h"

void UIPanelShop_ConfirmationBuy::Reflect(eng::FieldList<UIPanelShop_ConfirmationBuy>& f) {
  using C = UIPanelShop_ConfirmationBuy;
  f.Field("highlightShopItem", &C::highlightShopItem)
      .Field("uIButtonCost", &C::uIButtonCost)
      .Callable("Buy", &C::Buy)
      .Callable("Close", &C::Close);
}

void UIPanelShop_ConfirmationBuy::Show(const ShopItemDataSO* item, Cost price) {
  if (UIShopItem* card = highlightShopItem.get()) {
    // Filled first and stripped after, so the buttons end up hidden whatever Set does to them.
    card->Set(item);
    // The highlight only shows the entry; its own price buttons stay out.
    if (UIButtonCost* b = card->btnCostGold.get()) b->gameObject()->SetActive(false);
    if (UIButtonCost* b = card->btnCostDiamond.get()) b->gameObject()->SetActive(false);
    if (eng::GameObject* g = card->btnRewardedAd.get()) g->SetActive(false);
  }
  if (UIButtonCost* b = uIButtonCost.get()) b->SetCost(price);
}

void UIPanelShop_ConfirmationBuy::Set(const ShopItemDataSO* item, bool diamond) {
  currentItemToBuy = eng::AssetRef<ShopItemDataSO>(item);
  isDiamondBuy = diamond;
  isBuyItemShop = true;
  // This price is display only: Buy hands over the diamond flag, not an amount. A null entry shows
  // a default Cost.
  Show(item, item ? item->GetCost(diamond) : Cost{});
}

void UIPanelShop_ConfirmationBuy::SetBuyUnlock(const ShopItemDataSO* item, Cost price) {
  currentItemToBuy = eng::AssetRef<ShopItemDataSO>(item);
  cost = price;
  isBuyItemShop = false;
  Show(item, price);
}

void UIPanelShop_ConfirmationBuy::Buy() {
  bool ok = false;
  if (TransactionManager* tm = TransactionManager::instance.get()) {
    if (isBuyItemShop)
      tm->BuyShopItem(currentItemToBuy.get(), isDiamondBuy, ok);
    else
      tm->UnlockItemInWorld(currentItemToBuy.get(), cost, ok);
  } else {
    eng::Log::DebugWarning("NO TRANSACTION MANAGER: the purchase is not made");
  }
  // Raised for failures too, including a missing manager, and before the panel hides.
  OnUnlockSuccess.Invoke(ok);
  if (ok) gameObject()->SetActive(false);
}
