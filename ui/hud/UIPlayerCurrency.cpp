/*
 * Shows the wallet's three balances on labels. Start subscribes to the change events and then
 * draws the current amounts once; OnDestroy drops the subscriptions through the same stored
 * handle. Apart from that, it turns an icon's screen position into the canvas rectangle's local
 * space and passes the top-up button on to the shop opener.
 */
#include "ui/hud/UIPlayerCurrency.h"

#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/ShopOpener.h"

namespace {

void Draw(eng::Label* label, CURRENCY_TYPE kind, int amount) {
  if (label) label->SetText(CurrencyClass::GetCurrencyString(kind, amount));
}

}  // namespace

void UIPlayerCurrency::Reflect(eng::FieldList<UIPlayerCurrency>& f) {
  f.Field("canvas", &UIPlayerCurrency::canvas)
      .Field("textGold", &UIPlayerCurrency::textGold)
      .Field("textDiamond", &UIPlayerCurrency::textDiamond)
      .Field("textPlayerPoin", &UIPlayerCurrency::textPlayerPoin)
      .Field("imageIconGold", &UIPlayerCurrency::imageIconGold)
      .Field("imageIconDiamond", &UIPlayerCurrency::imageIconDiamond)
      .Callable("OpenPanelTopUpCurrency", &UIPlayerCurrency::OpenPanelTopUpCurrency);
}

void UIPlayerCurrency::Start() {
  currencyManager = CurrencyManager::instance;
  CurrencyManager* wallet = currencyManager.get();
  // With no wallet at this point nothing is subscribed or drawn, and the subscription ids stay 0.
  if (!wallet) return;
  goldSub_ = wallet->OnGoldChanged.Subscribe([this](int v) { Draw(textGold.get(), CURRENCY_TYPE::GOLD, v); }, this);
  diamondSub_ =
      wallet->OnDiamondChanged.Subscribe([this](int v) { Draw(textDiamond.get(), CURRENCY_TYPE::DIAMOND, v); }, this);
  poinSub_ = wallet->OnPlayerPoinChanged.Subscribe(
      [this](int v) { Draw(textPlayerPoin.get(), CURRENCY_TYPE::PLAYER_POIN, v); }, this);
  // The first draw does not wait for a change event, so the labels are right even if no balance
  // moves.
  Draw(textGold.get(), CURRENCY_TYPE::GOLD, wallet->currentGold);
  Draw(textDiamond.get(), CURRENCY_TYPE::DIAMOND, wallet->currentDiamond);
  Draw(textPlayerPoin.get(), CURRENCY_TYPE::PLAYER_POIN, wallet->currentPlayerPoin);
}

void UIPlayerCurrency::OnDestroy() {
  if (CurrencyManager* wallet = currencyManager.get()) {
    wallet->OnGoldChanged.Unsubscribe(goldSub_);
    wallet->OnDiamondChanged.Unsubscribe(diamondSub_);
    wallet->OnPlayerPoinChanged.Unsubscribe(poinSub_);
  }
}

// Gives (0, 0) when the icon, the canvas or either one's rectangle is missing, which a caller
// cannot tell from a real point at the local origin.
eng::Vec2 UIPlayerCurrency::IconPosition(const eng::Image* icon) const {
  const eng::Canvas* c = canvas.get();
  if (!icon || !c) return {0, 0};
  const auto* iconRect = icon->GetComponent<eng::RectTransform>();
  const auto* canvasRect = c->GetComponent<eng::RectTransform>();
  eng::Vec2 local{0, 0};
  if (iconRect && canvasRect) eng::ScreenPointToLocalPointInRectangle(canvasRect, iconRect->screenPosition(), local);
  return local;
}

void UIPlayerCurrency::OpenPanelTopUpCurrency() {
  if (ShopOpener* opener = ShopOpener::Instance.get()) opener->OpenCurrencyShop();
}
