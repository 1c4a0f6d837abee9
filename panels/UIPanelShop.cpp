/*
 * Fills the shop from a shop record, scrolls to a category on request and passes purchases through
 * the confirmation panel. OnEnable hides the groups and category buttons, and Set then switches on
 * those its entries use, so the panel must be enabled before it is filled. A buy event from a card
 * selects that card and opens the confirmation, whose result comes back to OnBuySuccess. The
 * category buttons get their scroll offsets later, from the SetUpSnaps coroutine, once the layout
 * can be measured. Disabling drops the cards and the confirmation subscription, then reports the
 * close.
 */
#include "panels/UIPanelShop.h"

#include "core/settings/LoadLocalize.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "panels/PanelText.h"
#include "panels/UIPanelShop_ConfirmationBuy.h"
#include "panels/UIShopItem.h"
#include "player/PlayerDataManager.h"

void UIPanelShop::Reflect(eng::FieldList<UIPanelShop>& f) {
  using C = UIPanelShop;
  f.Field("textShopTitle", &C::textShopTitle)
      .Field("btnCategories", &C::btnCategories)
      .Field("scrollRect", &C::scrollRect)
      .Field("shopItemTemplate", &C::shopItemTemplate)
      .Field("rewardedAdItemTemplate", &C::rewardedAdItemTemplate)
      .Field("parentContent", &C::parentContent)
      .Field("panelShop_ConfirmationBuy", &C::panelShop_ConfirmationBuy)
      .Callable("ClosePanel", &C::ClosePanel);
}

void UIPanelShop::OnEnable() {
  if (!playerDataManager) playerDataManager = PlayerDataManager::instance.get();
  if (UIPanelShop_ConfirmationBuy* c = panelShop_ConfirmationBuy.get()) c->gameObject()->SetActive(false);
  for (auto& g : parentContent)
    if (eng::Image* img = g.get()) img->gameObject()->SetActive(false);
  for (auto& b : btnCategories)
    if (eng::Button* btn = b.get()) btn->gameObject()->SetActive(false);
}

void UIPanelShop::OnDisable() {
  StopListeningToConfirmation();
  DropCards();
  OnClosed.Invoke();
}

// Unsubscribes before destroying, because the handlers hold this panel as a bare pointer; all
// three events are cleared whichever kind of card it is. The selection is reset too, so no
// confirmation opens for a dropped card.
void UIPanelShop::DropCards() {
  for (auto& c : cards) {
    UIShopItem* card = c.get();
    if (!card) continue;
    card->OnBuyWithGold.UnsubscribeOwner(this);
    card->OnBuyWithDiamond.UnsubscribeOwner(this);
    card->OnGotRewardedAd.UnsubscribeOwner(this);
    world().Destroy(card->gameObject());
  }
  cards.clear();
  currentSelectedCard = nullptr;
}

void UIPanelShop::Set(const ShopDataSO* shop) {
  currentShopData = eng::AssetRef<ShopDataSO>(shop);
  // Filled again while open (the shop button pressed twice): one set of cards.
  DropCards();
  if (!shop) return;
  if (eng::Label* l = textShopTitle.get()) l->SetText(LoadLocalize::Authored(shop->shopName));
  for (const auto& ref : shop->shopItems) {
    const ShopItemDataSO* entry = ref.get();
    if (!entry) continue;
    const int index = ShopDataSO::CategoryIndexOf(entry->GetItemRarity());
    eng::Image* group =
        index >= 0 && index < static_cast<int>(parentContent.size()) ? parentContent[index].get() : nullptr;
    // Also catches a negative index, so the tests below need only the upper bound. An entry
    // without a group is skipped and the rest are still shown.
    if (!group) {
      eng::Log::Warning("SHOP HAS NO GROUP FOR CATEGORY " + std::to_string(index) + ": " + entry->id);
      continue;
    }
    // Color and button text come from the category record; an index beyond that list still shows
    // its group with its cards.
    if (index < static_cast<int>(shop->shopCategories.size())) {
      const ShopCategory& category = shop->shopCategories[index];
      group->color = category.categoryColor;
      if (index < static_cast<int>(btnCategories.size()))
        if (eng::Button* b = btnCategories[index].get()) {
          b->gameObject()->SetActive(true);
          if (auto* label = b->GetComponentInChildren<eng::Label>())
            label->SetText(LoadLocalize::Authored(category.categoryName));
        }
    }
    group->gameObject()->SetActive(true);

    const eng::TemplateRef& tmpl = entry->isRewadedAdsItem ? rewardedAdItemTemplate : shopItemTemplate;
    eng::GameObject* go = tmpl.empty() ? nullptr : eng::Instantiate(tmpl, &group->transform());
    UIShopItem* card = go ? go->GetComponentInChildren<UIShopItem>(true) : nullptr;
    if (!card) {
      eng::Log::Error("SHOP CARD TEMPLATE MISSING OR WITHOUT UIShopItem");
      continue;
    }
    if (entry->isRewadedAdsItem) {
      card->OnGotRewardedAd.Subscribe([this](UIShopItem* c) { Item_OnGotRewardedAd(c); }, this);
    } else {
      card->OnBuyWithGold.Subscribe([this](UIShopItem* c) { OnBuyWithGold(c); }, this);
      card->OnBuyWithDiamond.Subscribe([this](UIShopItem* c) { OnBuyWithDiamond(c); }, this);
    }
    card->Set(entry);
    cards.push_back(card);
  }
  StartCoroutine(SetUpSnaps());
}

eng::Routine UIPanelShop::SetUpSnaps() {
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{0.2f};
  // A reused panel is filled again on every opening: the earlier snaps go.
  for (size_t i = 0; i < snapSubs_.size() && i < btnCategories.size(); ++i)
    if (eng::Button* b = btnCategories[i].get()) b->onClick.Unsubscribe(snapSubs_[i]);
  // 0 stands for no subscription and stays for a category whose button is missing; the indexes
  // match btnCategories.
  snapSubs_.assign(btnCategories.size(), 0);
  // The groups' widths come from their cards: lay the list out first (a
  // frame that was not drawn, as in a headless run, has not done it yet).
  world().Service<eng::UiSystem>().RebuildLayout();
  float x = 0;
  for (size_t i = 0; i < btnCategories.size(); ++i) {
    // x is copied into the handler, so each button keeps its own offset. Group widths of 300 and
    // 200 give 0, 310 and 520 for the first three buttons: each width plus a gap of 10.
    if (eng::Button* b = btnCategories[i].get()) snapSubs_[i] = b->onClick.Subscribe([this, x] { SnapRect(x); });
    // A missing group counts as width 0 but still adds the gap.
    float width = 0;
    if (i < parentContent.size())
      if (eng::Image* g = parentContent[i].get())
        if (auto* rt = g->GetComponent<eng::RectTransform>()) width = rt->rect().width;
    x += width + 10;
  }
}

void UIPanelShop::SnapRect(float posXToSnap) {
  eng::ScrollRect* scroll = scrollRect.get();
  eng::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (content) {
    // The tween runs on after this call, so its callbacks hold handles and check them each time in
    // case the panel's objects are gone.
    eng::Handle<eng::ScrollRect> target = scroll;
    eng::Handle<eng::RectTransform> moved = content;
    // Moving the content left shows what lies further right, hence the minus: an offset of 310
    // gives x = -310, with y kept.
    const eng::Vec2 to{-posXToSnap, content->anchoredPosition.y};
    eng::Tween::To(
        [moved] {
          return moved ? moved->anchoredPosition : eng::Vec2{0, 0};
        },
        [target](eng::Vec2 v) {
          if (eng::ScrollRect* s = target.get()) s->SetContentPosition(v);
        },
        to, 0.3f)
        .SetTarget(content);
  }
  eng::Log::Debug("SnapTo: " + panel_text::Shortest(posXToSnap));
}

void UIPanelShop::OnBuyWithGold(UIShopItem* item) {
  currentSelectedCard = item;
  ShowConfirmationPanel(false);
}

void UIPanelShop::OnBuyWithDiamond(UIShopItem* item) {
  currentSelectedCard = item;
  ShowConfirmationPanel(true);
}

void UIPanelShop::ShowConfirmationPanel(bool isDiamond) {
  UIPanelShop_ConfirmationBuy* confirm = panelShop_ConfirmationBuy.get();
  UIShopItem* card = currentSelectedCard.get();
  if (!confirm || !card) return;
  confirm->gameObject()->SetActive(true);
  confirm->Set(card->shopItemSO.get(), isDiamond);
  // The confirmation can be opened several times before a purchase succeeds; the previous
  // subscription goes first, so one result is handled once.
  StopListeningToConfirmation();
  confirmSub_ = confirm->OnUnlockSuccess.Subscribe([this](bool ok) { OnBuySuccess(ok); }, this);
}

void UIPanelShop::OnBuySuccess(bool ok) {
  // A refused purchase keeps the panel listening: the player may top up and
  // press buy again on the confirmation that is still open.
  if (!ok) return;
  const ShopItemDataSO* bought = nullptr;
  if (UIPanelShop_ConfirmationBuy* c = panelShop_ConfirmationBuy.get()) bought = c->currentItemToBuy.get();
  // Listeners get the skin for a skin entry and null for other goods, so they must accept null.
  auto* skinEntry = dynamic_cast<const ShopItemDataSO_Skin*>(bought);
  OnPurchase.Invoke(skinEntry ? skinEntry->skinData.get() : nullptr);
  StopListeningToConfirmation();
}

void UIPanelShop::StopListeningToConfirmation() {
  if (UIPanelShop_ConfirmationBuy* c = panelShop_ConfirmationBuy.get()) c->OnUnlockSuccess.Unsubscribe(confirmSub_);
  confirmSub_ = 0;
}
