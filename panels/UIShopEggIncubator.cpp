/*
 * Sells incubators from an authored list of entries. InitializeCard spawns the cards and
 * subscribes to them on enable, and ResetCard undoes both on disable. Buying takes two steps:
 * PurchasedButton opens the confirmation panel, then the card's OnButtonConfirmBuyClick raises an
 * event on which the shop charges the gold and adds the incubator.
 */
#include "panels/UIShopEggIncubator.h"

#include "economy/CurrencyClass.h"
#include "panels/UIPanelShop_ConfirmationBuy.h"
#include "ranch/EggIncubator.h"

void UIEggIncubatorShopCard::Reflect(eng::FieldList<UIEggIncubatorShopCard>& f) {
  using C = UIEggIncubatorShopCard;
  f.Field("_uiPanelShopConfirmationBuy", &C::_uiPanelShopConfirmationBuy)
      .Field("_priceText", &C::_priceText)
      .Field("_eggIncubatorIcon", &C::_eggIncubatorIcon)
      .Callable("PurchasedButton", &C::PurchasedButton)
      .Callable("OnButtonConfirmBuyClick", &C::OnButtonConfirmBuyClick);
}

// An entry that is null or has no skin empties the icon instead of keeping the last one.
void UIEggIncubatorShopCard::SetEggIncubatorStat(const ShopItemDataSO_Skin* data) {
  GetEggIncubatorData = eng::AssetRef<ShopItemDataSO_Skin>(data);
  if (eng::Image* i = _eggIncubatorIcon.get()) i->sprite = data && data->skinData ? data->skinData->skinIcon : "";
}

// Only opens the confirmation for this card's entry; no gold is spent at this step.
void UIEggIncubatorShopCard::PurchasedButton() {
  UIPanelShop_ConfirmationBuy* confirm = _uiPanelShopConfirmationBuy.get();
  if (!confirm) return;
  confirm->gameObject()->SetActive(true);
  confirm->Set(GetEggIncubatorData.get(), false);
}

// The card passes itself along so the shop can read which entry was bought. It gets no result
// back, so the confirmation closes whether or not the payment went through.
void UIEggIncubatorShopCard::OnButtonConfirmBuyClick() {
  OnClickPurchasedButton.Invoke(this);
  if (UIPanelShop_ConfirmationBuy* confirm = _uiPanelShopConfirmationBuy.get()) confirm->gameObject()->SetActive(false);
}

void UIShopEggIncubator::Reflect(eng::FieldList<UIShopEggIncubator>& f) {
  f.Field("cardTemplate", &UIShopEggIncubator::cardTemplate)
      .Field("_parentCard", &UIShopEggIncubator::_parentCard)
      .Field("_shopItemData", &UIShopEggIncubator::_shopItemData);
}

// Adds to _cards without clearing it, so ResetCard has to run between two calls; the enable and
// disable pair keeps that order.
void UIShopEggIncubator::InitializeCard() {
  eng::Transform* parent = _parentCard ? &_parentCard->transform() : &transform();
  for (const auto& entry : _shopItemData) {
    eng::GameObject* go = cardTemplate.empty() ? nullptr : eng::Instantiate(cardTemplate, parent);
    UIEggIncubatorShopCard* card = go ? go->GetComponentInChildren<UIEggIncubatorShopCard>(true) : nullptr;
    if (!card) continue;
    card->SetEggIncubatorStat(entry.get());
    card->OnClickPurchasedButton.Subscribe([this](UIEggIncubatorShopCard* c) { OnButtonConfirmBuyClick(c); }, this);
    _cards.push_back(card);
  }
}

void UIShopEggIncubator::ResetCard() {
  for (auto& c : _cards)
    if (UIEggIncubatorShopCard* card = c.get()) {
      card->OnClickPurchasedButton.UnsubscribeOwner(this);
      world().Destroy(card->gameObject());
    }
  _cards.clear();
}

// Payment comes before the incubator is added, so an unpaid purchase adds nothing and doesn't
// reach OnPurchased.
void UIShopEggIncubator::OnButtonConfirmBuyClick(UIEggIncubatorShopCard* card) {
  const ShopItemDataSO_Skin* entry = card ? card->GetEggIncubatorData.get() : nullptr;
  if (!entry) return;
  bool paid = false;
  CurrencyClass::SpendCurrency(entry->goldCost, paid);
  if (!paid) return;  // the not-enough-currency panel is showing
  if (EggIncubatorDatabase* db = EggIncubatorDatabase::Instance.get())
    db->AddEggIncubator(entry->skinData.get(), SignPosition);
  // The callback is optional; calling an empty std::function would throw.
  if (OnPurchased) OnPurchased();
}
