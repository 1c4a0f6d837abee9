/*
 * Shows the wallet's battle-pass points and passes a press on to the canvas manager. The points
 * are drawn once at start and then from each change event.
 */
#include "ui/hud/UIButtonBattlePassHUD.h"

#include <string>

#include "economy/CurrencyManager.h"
#include "ui/GeneralCanvasManager.h"

void UIButtonBattlePassHUD::Reflect(eng::FieldList<UIButtonBattlePassHUD>& f) {
  f.Field("textAmount", &UIButtonBattlePassHUD::textAmount).Callable("OpenPanel", &UIButtonBattlePassHUD::OpenPanel);
}

void UIButtonBattlePassHUD::Start() {
  currencyManager = CurrencyManager::instance;
  CurrencyManager* wallet = currencyManager.get();
  // Without a wallet nothing is subscribed or drawn, and the label keeps its text.
  if (!wallet) return;
  sub_ = wallet->OnBattlePassPoinChanged.Subscribe([this](int p) { Draw(p); }, this);
  // The event reports only later changes, so the present points are drawn here.
  Draw(wallet->currentBattlePassPoin);
}

void UIButtonBattlePassHUD::OnDestroy() {
  // Uses the wallet taken at start, since the subscription number belongs to that wallet's event.
  if (CurrencyManager* wallet = currencyManager.get()) wallet->OnBattlePassPoinChanged.Unsubscribe(sub_);
}

void UIButtonBattlePassHUD::Draw(int points) {
  if (eng::Label* label = textAmount.get()) label->SetText(std::to_string(points));
}

void UIButtonBattlePassHUD::OpenPanel() {
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenPanelBattlePass();
}
