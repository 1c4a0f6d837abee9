// The shop on the ranch, bought from by tapping: cards for every kind of
// entry, the confirmation, the goods and balance after a restart, a refused
// purchase tried again, one that cannot be delivered telling why, and the
// category buttons sliding the list.
#include <algorithm>

#include "core/data/ShopDataSO.h"
#include "core/notifications/NotificationManager.h"
#include "economy/CurrencyClass.h"
#include "engine/ui/Label.h"
#include "panels/UIPanelShop.h"
#include "panels/UIShopItem.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerEnergyManager.h"
#include "ranch/EggIncubator.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/panels/PanelGame.h"

using namespace panel_test;

namespace {

// Drives the shop through its own buttons and then compares the wallet and the goods with what the
// purchase should have done. Open has to run before Card, Confirm, Buy or MinContentX, because it
// sets the shop pointer they all read; the incubator test sets that pointer itself from the panel
// its sign opens. Buy ends with the tap on the confirmation and does not judge the outcome, so it
// serves purchases that go through as well as refused ones.
struct Shop : AtHome {
  UIPanelShop* shop = nullptr;

  void Open(const char* id = "shop_main") {
    hub().OpenShopPanel(AssetDatabase::Get().Find<ShopDataSO>(id), false);
    Run(0.5f);  // the snaps are set up after the frame and 0.2 s
    shop = hub().currentUIPanelShop->GetComponentInChildren<UIPanelShop>(true);
    ASSERT_NE(shop, nullptr);
  }
  UIShopItem* Card(const std::string& entry) {
    for (auto& c : shop->cards)
      if (c && c->shopItemSO && c->shopItemSO->id == entry) return c.get();
    // Records a failure that does not stop the test and returns null, because a fatal assertion
    // cannot be used in a function that returns a value. Buy checks the pointer before using it.
    ADD_FAILURE() << "no card for " << entry;
    return nullptr;
  }
  GameObject* Confirm() { return Child(shop->gameObject(), "Confirm Buy"); }
  // Taps a price of the card and then the confirmation's buy button.
  void Buy(const std::string& entry, bool diamond) {
    UIShopItem* card = Card(entry);
    ASSERT_NE(card, nullptr);
    GameObject* price = (diamond ? card->btnCostDiamond : card->btnCostGold)->gameObject();
    // The list scrolls sideways, so the price of a card further along may lie outside the view,
    // where a tap would not reach it.
    ScrollIntoView(*shop->scrollRect, price);
    // With DBG set in the environment, prints the position and size of the view, the content, the
    // group, the card and the price, to show why a tap missed. It changes nothing in the purchase.
    if (getenv("DBG")) {
      auto pr = [](const char* n, GameObject* g) {
        auto r = g->GetComponent<RectTransform>()->screenRect();
        printf("%s %s %.0f %.0f %.0f %.0f\n", n, g->name().c_str(), r.x, r.y, r.width, r.height);
      };
      pr("view", shop->scrollRect->gameObject());
      pr("content", shop->scrollRect->content->gameObject());
      pr("group", card->transform().parent()->gameObject());
      pr("card", card->gameObject());
      pr("price", price);
    }
    ASSERT_TRUE(Tap(price));
    ASSERT_TRUE(ui->IsVisible(Confirm()));
    ASSERT_TRUE(Tap(Child(Confirm(), "Btn Buy")));
  }
  // Counts owned dinos of one species and passes over entries without a dino or its data. Tests
  // compare it with a count taken beforehand, so dinos already in the game do not matter.
  int Owned(const char* species) {
    auto& dinos = PlayerDinoManager::instance->dinos;
    return static_cast<int>(std::count_if(
        dinos.begin(), dinos.end(), [&](const OwnedDinoPtr& d) { return d && d->data && d->data->id == species; }));
  }
  // How far left the clamped list can go: its content covers the view.
  float MinContentX() {
    // The result is zero or negative. Content 3000 wide in a view of 1000 can go to -2000; content
    // of 800 would give 200, which is cut to 0 because the list has nowhere to slide.
    const float content = shop->scrollRect->content->rect().width;
    const float view = shop->scrollRect->GetComponent<RectTransform>()->rect().width;
    return std::min(0.0f, view - content);
  }
  int Meat() { return InventoryManager::Instance->GetItemAmount(AssetDatabase::Get().Find<ItemData>("meat")); }
};

TEST_F(Shop, OneOfEachKindIsBoughtThroughTheConfirmationAndKeptAfterARestart) {
  wallet().currentGold = 5000;
  wallet().currentDiamond = 100;
  const int meat = Meat(), raptors = Owned("raptor");
  Open();
  struct Case {
    const char* entry;
    bool diamond;
  };
  for (Case c : {Case{"shop_meat_pack", false}, Case{"shop_raptor", false}, Case{"shop_slingshot_bone", false},
                 Case{"shop_gold_small", true}}) {
    SCOPED_TRACE(c.entry);
    Buy(c.entry, c.diamond);
    EXPECT_FALSE(ui->IsVisible(Confirm())) << "a purchase that went through closes the confirmation";
    // A reward box left open would lie over the shop and could take the tap meant for the next
    // card.
    DismissPopUps();
  }
  // Meat 40, raptor 400 and slingshot 1500 are paid in gold, and the gold pack adds 500, which
  // leaves 3560. That pack costs 10 diamonds, hence the 90 below.
  const int gold = 5000 - 40 - 400 - 1500 + 500;
  EXPECT_EQ(wallet().currentGold, gold);
  EXPECT_EQ(wallet().currentDiamond, 90);

  // The shop pointer belongs to the game that was just closed, so nothing after this may use it
  // without calling Open again. The managers are looked up afresh for the same reason.
  Start();  // the game is closed and opened again
  EXPECT_EQ(wallet().currentGold, gold);
  EXPECT_EQ(wallet().currentDiamond, 90);
  EXPECT_EQ(Meat(), meat + 10);
  EXPECT_EQ(Owned("raptor"), raptors + 1);
  SkinOwned* bone = PlayerDataManager::instance->GetSkinOwned(AssetDatabase::Get().Find<SkinDataSO>("slingshot_bone"));
  ASSERT_NE(bone, nullptr);
  EXPECT_TRUE(bone->isOwned);
}

TEST_F(Shop, ARefusedPurchaseCanBeTriedAgainFromTheOpenConfirmation) {
  wallet().currentGold = 0;
  const int raptors = Owned("raptor");
  Open();
  int purchases = 0;
  // Subscribed once, before the first try, so the counts below show both that a refusal reports no
  // purchase and that it does not drop the listener.
  shop->OnPurchase.Subscribe([&](const SkinDataSO*) { ++purchases; });

  Buy("shop_raptor", false);
  EXPECT_TRUE(ui->IsVisible("Not Enough Currency"));
  EXPECT_TRUE(ui->IsVisible(Confirm())) << "the confirmation stays open under the not-enough panel";
  EXPECT_EQ(purchases, 0);
  ASSERT_TRUE(Tap("Not Enough Currency/Box/Btn Close"));

  wallet().currentGold = 1000;
  // Taps the confirmation directly, since Buy would start over from the card's price. The raptor
  // costs 400, so 600 of the 1000 remain.
  ASSERT_TRUE(Tap(Child(Confirm(), "Btn Buy")));
  EXPECT_EQ(purchases, 1) << "the panel still hears the second try";
  EXPECT_FALSE(ui->IsVisible(Confirm()));
  EXPECT_EQ(wallet().currentGold, 600);
  EXPECT_EQ(Owned("raptor"), raptors + 1);
}

TEST_F(Shop, APurchaseThatCannotBeDeliveredSaysWhyAndTakesNoMoney) {
  // Gold is put in the wallet so that a lack of money is not what stops the purchase.
  wallet().currentGold = 1000;
  InventoryManager& bag = *InventoryManager::Instance;
  const ItemData* stone = AssetDatabase::Get().Find<ItemData>("stone");
  // Stone already in the bag could let more of it in without a new slot, so all of it is taken out
  // first.
  if (const int held = bag.GetItemAmount(stone)) bag.DecreaseItem(stone, held);
  bag.SetMaxInventorySlot(0);  // no room for a kind the bag does not hold yet
  Open();
  Buy("shop_stones", false);
  EXPECT_EQ(wallet().currentGold, 1000);
  EXPECT_EQ(bag.GetItemAmount(stone), 0);
  // The toast (the game starts in Indonesian) shows over the confirmation,
  // which stays for another choice.
  UINotification* toast = NotificationManager::instance->currentWarning.get();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->textNotification->text, "Tasmu tidak punya tempat untuk Batu. Tidak ada biaya yang diambil.");
  EXPECT_TRUE(ui->IsVisible(toast->textNotification->gameObject()));
  EXPECT_TRUE(ui->IsVisible(Confirm()));
}

TEST_F(Shop, CardsShowTheirPackInfoAndOnlyThePricesTheEntryHas) {
  Open();
  struct Case {
    const char* entry;
    const char* info;
    bool pack, gold, diamond;
  };
  // The entries cover each mix of prices: gold alone, both currencies, diamonds alone, and
  // neither.
  for (Case c :
       {Case{"shop_meat_pack", "20 Feed Power", true, true, false},
        Case{"shop_raptor", "+10% Farm Speed", false, true, true}, Case{"shop_egg_common", "", false, true, true},
        Case{"shop_lasso_gold", "", false, false, true}, Case{"shop_gold_free", "", false, false, false}}) {
    SCOPED_TRACE(c.entry);
    UIShopItem* card = Card(c.entry);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textCustomeInfo->text, c.info);
    EXPECT_EQ(card->customizeAmountParent->activeSelf(), c.pack);
    // The ad card has no price buttons at all.
    auto shown = [](const Handle<UIButtonCost>& b) { return b && b->gameObject()->activeSelf(); };
    EXPECT_EQ(shown(card->btnCostGold), c.gold);
    EXPECT_EQ(shown(card->btnCostDiamond), c.diamond);
  }
  EXPECT_EQ(Card("shop_meat_pack")->textAmount->text, "x10");
  // The expected text comes from the game's own formatter, so this checks the amount and the
  // currency and does not depend on how a price is written.
  EXPECT_EQ(Card("shop_gold_small")->btnCostDiamond->textCost->text,
            CurrencyClass::GetCurrencyString(Cost{CURRENCY_TYPE::DIAMOND, 10}));
  EXPECT_TRUE(Card("shop_gold_free")->btnRewardedAd->activeSelf());
}

TEST_F(Shop, BuyingASingleCopySkinMarksItsCardOwnedAtOnce) {
  wallet().currentDiamond = 60;
  Open();
  UIShopItem* lasso = Card("shop_lasso_gold");
  ASSERT_NE(lasso, nullptr);
  EXPECT_FALSE(lasso->textIsOwned->activeSelf());
  Buy("shop_lasso_gold", true);
  DismissPopUps();
  // The card pointer was taken before the purchase, so this proves that the open card itself
  // changes, without the shop being opened again.
  EXPECT_TRUE(lasso->textIsOwned->activeSelf());
  EXPECT_FALSE(lasso->btnCostDiamond->gameObject()->activeSelf());
}

TEST_F(Shop, TheAdCardGrantsItsEntryForFreeOnceItsAdPaysOut) {
  const int gold = wallet().currentGold;
  Open();
  GameObject* ad = Card("shop_gold_free")->btnRewardedAd.get();
  ScrollIntoView(*shop->scrollRect, ad);
  ASSERT_TRUE(Tap(ad));
  EXPECT_EQ(wallet().currentGold, gold);  // paid once the ad has been watched
  // The tap only starts the ad, and the reward of 100 arrives while the game runs on.
  Run(0.5f);
  EXPECT_EQ(wallet().currentGold, gold + 100);
}

TEST_F(Shop, CategoryButtonsShowTheUsedCategoriesAndSlideToTheirGroup) {
  Open();
  const ShopDataSO* data = shop->currentShopData.get();
  float x = 0;
  for (int i = 0; i < ShopDataSO::kCategoryCount; ++i) {
    SCOPED_TRACE(i);
    GameObject* button = shop->btnCategories[i]->gameObject();
    GameObject* group = shop->parentContent[i]->gameObject();
    // A category is in use when the rarity of at least one entry of the shop maps to it; otherwise
    // its button and its group are both hidden.
    const bool used = std::any_of(data->shopItems.begin(), data->shopItems.end(),
                                  [&](const auto& e) { return ShopDataSO::CategoryIndexOf(e->GetItemRarity()) == i; });
    EXPECT_EQ(button->activeSelf(), used);
    EXPECT_EQ(group->activeSelf(), used);
    if (used) {
      EXPECT_EQ(ui->Text(button), data->shopCategories[i].categoryName);
      ASSERT_TRUE(Tap(button));
      Run(0.4f);
      // x is where the group starts, and the content moves left by that much unless the end of the
      // list stops it. With groups 400 and 600 wide, the second starts at 410 and the third at
      // 1020; if the list can only go to -900, they settle at -410 and -900.
      EXPECT_NEAR(shop->scrollRect->content->anchoredPosition.x, std::max(-x, MinContentX()), 0.5f);
    }
    x += group->GetComponent<RectTransform>()->rect().width + 10;
  }
}

TEST_F(Shop, TheIncubatorSignPlacesAnIncubatorOnlyOnceItIsPaidFor) {
  auto signs = game->world.FindObjectsOfType<UnlockEggIncubatorSign>();
  ASSERT_FALSE(signs.empty());
  EggIncubatorDatabase& incubators = *EggIncubatorDatabase::Instance;
  const size_t before = incubators.eggIncubatorDatabase.size();
  wallet().currentGold = 0;
  signs.front()->Interact();
  game->Step(2);
  // This shop is opened by the sign and not by Open, so the pointer is set here for Buy and
  // Confirm to work on it.
  shop = hub().currentUIEggIncubatorShop->GetComponentInChildren<UIPanelShop>(true);
  ASSERT_NE(shop, nullptr);

  Buy("shop_incubator_basic", false);
  EXPECT_EQ(incubators.eggIncubatorDatabase.size(), before) << "nothing is placed for a refused payment";
  ASSERT_TRUE(Tap("Not Enough Currency/Box/Btn Close"));
  // Exactly the price, so the wallet ends at 0 once the same confirmation is tapped again.
  wallet().currentGold = 300;
  ASSERT_TRUE(Tap(Child(Confirm(), "Btn Buy")));
  EXPECT_EQ(incubators.eggIncubatorDatabase.size(), before + 1);
  EXPECT_EQ(wallet().currentGold, 0);
}

TEST_F(Shop, TheAddEnergyPanelGivesTenEnergyUpToTheMaximumAndCloses) {
  PlayerEnergyManager& energy = *PlayerEnergyManager::instance;
  // One start leaves room for the full ten and the other does not: with a maximum of 100, 0
  // becomes 10, while 96 stops at 100 instead of reaching 106.
  for (int start : {0, energy.maxEnergy - 4}) {
    SCOPED_TRACE(start);
    energy.currentEnergy = start;
    hub().OpenWatchAdEnergy();
    game->Step();
    ASSERT_TRUE(Tap("Add Energy/Box/Btn Get"));
    EXPECT_EQ(energy.currentEnergy, std::min(energy.maxEnergy, start + 10));
    EXPECT_FALSE(ui->IsVisible("Add Energy"));
  }
}

}  // namespace
