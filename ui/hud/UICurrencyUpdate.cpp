/*
 * Picks one wallet event and its matching balance by currency type, draws the balance at start,
 * then redraws from the event's amount. The type must stay the same from Start to OnDestroy,
 * because it also selects the event to unsubscribe from.
 */
#include "ui/hud/UICurrencyUpdate.h"

#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"

void UICurrencyUpdate::Reflect(eng::FieldList<UICurrencyUpdate>& f) {
  f.Field("CURRENCY_TYPE", &UICurrencyUpdate::currencyType).Field("textCurrency", &UICurrencyUpdate::textCurrency);
}

eng::Event<int>* UICurrencyUpdate::WalletEvent(CurrencyManager& wallet) const {
  switch (currencyType) {
    case CURRENCY_TYPE::GOLD:
      return &wallet.OnGoldChanged;
    case CURRENCY_TYPE::DIAMOND:
      return &wallet.OnDiamondChanged;
    case CURRENCY_TYPE::PLAYER_POIN:
      return &wallet.OnPlayerPoinChanged;
  }
  // A type outside the three cases has no event, and Start then leaves the label untouched.
  return nullptr;
}

void UICurrencyUpdate::Start() {
  currencyManager = CurrencyManager::instance;
  CurrencyManager* wallet = currencyManager.get();
  eng::Event<int>* changed = wallet ? WalletEvent(*wallet) : nullptr;
  if (!changed) return;
  auto draw = [this](int amount) {
    if (eng::Label* label = textCurrency.get()) label->SetText(CurrencyClass::GetCurrencyString(currencyType, amount));
  };
  // The last branch can only mean PLAYER_POIN, because other types have already returned above.
  int balance = currencyType == CURRENCY_TYPE::GOLD      ? wallet->currentGold
                : currencyType == CURRENCY_TYPE::DIAMOND ? wallet->currentDiamond
                                                         : wallet->currentPlayerPoin;
  draw(balance);
  // The same function serves the first draw and later changes, so both are formatted alike.
  sub_ = changed->Subscribe(draw, this);
}

void UICurrencyUpdate::OnDestroy() {
  if (CurrencyManager* wallet = currencyManager.get())
    if (eng::Event<int>* changed = WalletEvent(*wallet)) changed->Unsubscribe(sub_);
}
