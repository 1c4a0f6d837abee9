/*
 * Passes a card's entry to the transaction manager and drops the success flag, since the purchase
 * call reports its own refusals.
 */
#include "economy/ShopEntryButton.h"

#include "economy/TransactionManager.h"

void ShopEntryButton::Reflect(eng::FieldList<ShopEntryButton>& f) {
  f.Field("entry", &ShopEntryButton::entry)
      .Callable("BuyWithGold", &ShopEntryButton::BuyWithGold)
      .Callable("BuyWithDiamonds", &ShopEntryButton::BuyWithDiamonds)
      .Callable("GetAdReward", &ShopEntryButton::GetAdReward);
}

namespace {
void Buy(const ShopItemDataSO* entry, bool diamonds) {
  bool ok = false;
  if (TransactionManager* tm = TransactionManager::instance.get()) tm->BuyShopItem(entry, diamonds, ok);
}
}  // namespace

void ShopEntryButton::BuyWithGold() { Buy(entry.get(), false); }
void ShopEntryButton::BuyWithDiamonds() { Buy(entry.get(), true); }

// An entry flagged as a rewarded-ad item is handed over without payment here. One without the flag
// is charged its gold price.
void ShopEntryButton::GetAdReward() {
  bool ok = false;
  WatchAdsClass::WatchRewardedAdsShop(entry.get(), ok);
}
