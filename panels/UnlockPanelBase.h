#pragma once
// What the three unlock panels (farm slot, pen slot, pen skin) share: a gold
// and a diamond price, each opening the purchase confirmation in unlock
// mode, and hiding the panel once the purchase went through.
//
// A price of 0 means the slot is not sold for that currency, so its button
// is hidden rather than offering the slot for free. The panel keeps
// listening to its confirmation until a purchase succeeds or the panel is
// hidden, so a refused payment can be retried.
#include "core/data/Cost.h"
#include "core/data/ShopItemDataSO.h"
#include "engine/runtime/Runtime.h"
#include "panels/UIPanelShop_ConfirmationBuy.h"
#include "ui/UIButtonCost.h"

class UnlockPanelBase : public eng::Component {
 public:
  eng::Handle<UIPanelShop_ConfirmationBuy> panelShop_ConfirmationBuy;
  eng::Handle<UIButtonCost> buttonCostGold;
  eng::Handle<UIButtonCost> buttonCostDiamond;
  Cost goldCost;
  Cost diamondCost;

  void BuyWithGold() { ShowConfirmationPanel(false); }
  void BuyWithDiamond() { ShowConfirmationPanel(true); }
  void ShowConfirmationPanel(bool isDiamond);
  void OnBuySuccess(bool ok);
  void ClosePanel() { gameObject()->SetActive(false); }

  void OnDisable() override;

  static void Reflect(eng::FieldList<UnlockPanelBase>& f) {
    using B = UnlockPanelBase;
    f.Field("panelShop_ConfirmationBuy", &B::panelShop_ConfirmationBuy)
        .Field("buttonCostGold", &B::buttonCostGold)
        .Field("buttonCostDiamond", &B::buttonCostDiamond)
        .Callable("BuyWithGold", &B::BuyWithGold)
        .Callable("BuyWithDiamond", &B::BuyWithDiamond)
        .Callable("ClosePanel", &B::ClosePanel);
  }

 protected:
  // The entry the confirmation pays for.
  virtual const ShopItemDataSO* Entry() const = 0;
  // Runs after a successful purchase, before the panel hides.
  virtual void OnPurchased() {}
  void HideConfirmation();
  // Shows the two prices; a price of 0 hides its button.
  void ShowPrices(Cost gold, Cost diamond);

 private:
  void StopListening();
  eng::Subscription confirmSub_ = 0;
};
