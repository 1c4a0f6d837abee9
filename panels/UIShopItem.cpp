/*
 * Draws one shop entry: name, icon, pack size, an info line and the ways to pay. Set fills it from
 * the item's data and then lets CheckMaxoutOwned correct the price buttons for skins. Start
 * subscribes to the player data's skin event, so the same check runs again whenever a skin is
 * gained, even if it was bought elsewhere. The manager is looked up once through Data and kept in
 * a handle that OnDestroy uses again.
 */
#include "panels/UIShopItem.h"

#include "core/settings/LoadLocalize.h"
#include "economy/CurrencyClass.h"
#include "economy/TransactionManager.h"
#include "panels/PanelText.h"
#include "player/PlayerDataManager.h"

void UIShopItem::Reflect(eng::FieldList<UIShopItem>& f) {
  using C = UIShopItem;
  f.Field("textItemName", &C::textItemName)
      .Field("imgIcon", &C::imgIcon)
      .Field("customizeAmountParent", &C::customizeAmountParent)
      .Field("textAmount", &C::textAmount)
      .Field("textCustomeInfo", &C::textCustomeInfo)
      .Field("textIsOwned", &C::textIsOwned)
      .Field("btnCostGold", &C::btnCostGold)
      .Field("btnCostDiamond", &C::btnCostDiamond)
      .Field("btnRewardedAd", &C::btnRewardedAd)
      .Callable("ClickBuyWithGold", &C::ClickBuyWithGold)
      .Callable("ClickBuyWithDiamond", &C::ClickBuyWithDiamond)
      .Callable("GetRewardedAd", &C::GetRewardedAd)
      .Callable("AfterGotRewardedAd", &C::AfterGotRewardedAd);
}

// Looks the manager up again on each call until one is found, so an entry used before the manager
// exists can still pick it up later.
PlayerDataManager* UIShopItem::Data() {
  if (!playerDataManager) playerDataManager = PlayerDataManager::instance.get();
  return playerDataManager.get();
}

namespace {
void ShowPrice(UIButtonCost* button, Cost cost, bool shown) {
  if (!button) return;
  button->gameObject()->SetActive(shown);
  // The cost is set on a hidden button too, so CheckMaxoutOwned can show it later with the right
  // price.
  button->SetCost(cost);
}
}  // namespace

void UIShopItem::Set(const ShopItemDataSO* itemData) {
  shopItemSO = eng::AssetRef<ShopItemDataSO>(itemData);
  if (!itemData) return;
  if (eng::Label* l = textItemName.get()) l->SetText(LoadLocalize::Authored(itemData->GetItemName()));
  if (eng::Image* i = imgIcon.get()) i->sprite = itemData->GetItemIcon();

  auto* pack = dynamic_cast<const ShopItemDataSO_Item*>(itemData);
  // Anything that is not a pack counts as one piece, which hides the amount box; a pack of 5 shows
  // "x5".
  const int size = pack ? pack->amount : 1;
  if (eng::GameObject* g = customizeAmountParent.get()) g->SetActive(size > 1);
  if (eng::Label* l = textAmount.get()) l->SetText("x" + std::to_string(size));

  SetCustomeInfo(itemData);

  const bool ad = itemData->isRewadedAdsItem;
  ShowPrice(btnCostGold.get(), itemData->goldCost, !ad && itemData->goldCost.amount != 0);
  ShowPrice(btnCostDiamond.get(), itemData->diamondCost, !ad && itemData->diamondCost.amount != 0);
  if (eng::GameObject* g = btnRewardedAd.get()) g->SetActive(ad);
  // Comes last because it may hide price buttons that the lines above have just shown.
  CheckMaxoutOwned();
}

// Picks the text by the entry's real type. A null entry, missing data or a kind without a line of
// its own gives an empty text, which also wipes what a reused entry showed before.
std::string UIShopItem::CustomeInfoOf(const ShopItemDataSO* shopItem) {
  if (!shopItem) return {};
  if (auto* dino = dynamic_cast<const ShopItemDataSO_Dino*>(shopItem)) {
    if (!dino->dinoData) return {};
    // The stored bonus is a fraction, so 0.15 is shown as 15 percent.
    return "+" + panel_text::OneDecimal(dino->dinoData->workSpeedBonusPercent * 100.0f) + "% Farm Speed";
  }
  if (auto* pack = dynamic_cast<const ShopItemDataSO_Item*>(shopItem)) {
    if (auto* feed = dynamic_cast<const FeedDataSO*>(pack->itemData.get()))
      return std::to_string(feed->feedPower) + " Feed Power";
    return {};
  }
  if (auto* skinEntry = dynamic_cast<const ShopItemDataSO_Skin*>(shopItem)) {
    const SkinDataSO* skin = skinEntry->skinData.get();
    if (auto* pen = dynamic_cast<const SkinDataSO_Shelter*>(skin))
      return "Production rate : " +
             CurrencyClass::GetCurrencyString(CURRENCY_TYPE::GOLD, panel_text::RoundHalfEven(pen->baseGoldPerSecond));
    if (auto* farm = dynamic_cast<const SkinDataSO_FarmProduction*>(skin))
      return "Capacity: " + std::to_string(farm->productionMaxAmount) +
             (farm->foodToProduce ? farm->foodToProduce->GetItemName() : std::string());
  }
  return {};
}

void UIShopItem::SetCustomeInfo(const ShopItemDataSO* shopItem) {
  eng::Label* l = textCustomeInfo.get();
  if (!l) return;
  l->SetText(CustomeInfoOf(shopItem));
}

// Does nothing for entries that are not skins, as only those have an ownership limit here. Without
// player data the skin counts as not owned out and stays on sale.
void UIShopItem::CheckMaxoutOwned() {
  auto* skinEntry = dynamic_cast<const ShopItemDataSO_Skin*>(shopItemSO.get());
  if (!skinEntry) return;
  PlayerDataManager* data = Data();
  const bool ownedOut = data && data->IsSkinMaxOwned(skinEntry->skinData.get());
  if (eng::GameObject* g = textIsOwned.get()) g->SetActive(ownedOut);
  // A price of 0 means the skin is not sold for that currency, so its button must not be turned on
  // here.
  if (UIButtonCost* b = btnCostGold.get(); b && skinEntry->goldCost.amount != 0) b->gameObject()->SetActive(!ownedOut);
  if (UIButtonCost* b = btnCostDiamond.get(); b && skinEntry->diamondCost.amount != 0)
    b->gameObject()->SetActive(!ownedOut);
}

void UIShopItem::GetRewardedAd() {
  bool ok = false;
  WatchAdsClass::WatchRewardedAdsShop(shopItemSO.get(), ok);
}

void UIShopItem::Start() {
  if (subscribed_) return;
  if (PlayerDataManager* data = Data()) {
    data->OnAnySkinOwned.Subscribe([this] { CheckMaxoutOwned(); }, this);
    // Set only once a manager was found, so a Start without one does not count as subscribed.
    subscribed_ = true;
  }
}

void UIShopItem::OnDestroy() {
  // Uses the stored handle and not Data, so that tearing down does not look up a manager this
  // entry never used.
  if (PlayerDataManager* data = playerDataManager.get()) data->OnAnySkinOwned.UnsubscribeOwner(this);
}
