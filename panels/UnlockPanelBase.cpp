#include "panels/UnlockPanelBase.h"

#include "panels/UIPanelShop_ConfirmationBuy.h"
#include "ui/UIButtonCost.h"

void UnlockPanelBase::ShowPrices(Cost gold, Cost diamond) {
  goldCost = gold;
  diamondCost = diamond;
  auto show = [](UIButtonCost* button, Cost cost) {
    if (!button) return;
    button->gameObject()->SetActive(cost.amount != 0);
    button->SetCost(cost);
  };
  show(buttonCostGold.get(), gold);
  show(buttonCostDiamond.get(), diamond);
}

void UnlockPanelBase::HideConfirmation() {
  if (UIPanelShop_ConfirmationBuy* c = panelShop_ConfirmationBuy.get()) c->gameObject()->SetActive(false);
}

void UnlockPanelBase::ShowConfirmationPanel(bool isDiamond) {
  UIPanelShop_ConfirmationBuy* confirm = panelShop_ConfirmationBuy.get();
  if (!confirm) return;
  const Cost price = isDiamond ? diamondCost : goldCost;
  // A hidden button cannot be pressed, but a scene binding could still call
  // here: a slot that is not sold in this currency is never given away.
  if (price.amount == 0) return eng::Log::DebugWarning("NOT SOLD FOR THIS CURRENCY");
  confirm->gameObject()->SetActive(true);
  StopListening();
  confirmSub_ = confirm->OnUnlockSuccess.Subscribe([this](bool ok) { OnBuySuccess(ok); }, this);
  confirm->SetBuyUnlock(Entry(), price);
}

void UnlockPanelBase::OnBuySuccess(bool ok) {
  if (!ok) return;  // still listening: the player may pay on a second try
  StopListening();
  OnPurchased();
  gameObject()->SetActive(false);
}

void UnlockPanelBase::StopListening() {
  if (UIPanelShop_ConfirmationBuy* c = panelShop_ConfirmationBuy.get()) c->OnUnlockSuccess.Unsubscribe(confirmSub_);
  confirmSub_ = 0;
}

void UnlockPanelBase::OnDisable() { StopListening(); }
