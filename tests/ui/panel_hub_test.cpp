// The panel hub on its authored shell: reused and new panels, closing by
// kind, hiding the canvases, reward pop-ups, the dino confirmation, the
// not-enough-currency panel and the fade.
#include <gtest/gtest.h>

#include "core/data/ShopDataSO.h"
#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"
#include "economy/RewardClass.h"
#include "panels/UIPopUpRewards.h"
#include "tests/ui/GameUiKit.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/PanelData.h"
#include "ui/UIConfirmDino.h"
#include "ui/UIFadeManager.h"

using namespace game_ui_test;

namespace {

// Each test gets a fresh hub made from its authored template and reaches it through the static
// `instance`, as game code does. SetUp asserts that both the object and `instance` exist, because
// the tests use `hub` without checking it again.
struct Hub : GameUi {
  GeneralCanvasManager* hub = nullptr;
  void SetUp() override {
    GameUi::SetUp();
    ASSERT_NE(Instantiate(TemplateRef{"ui/panel_hub"}), nullptr);
    hub = GeneralCanvasManager::instance.get();
    ASSERT_NE(hub, nullptr);
    world.Step(kDt);
  }
  // Counts objects by name whether they are shown or hidden, because only `IsAlive` and the name
  // are tested. That lets a test tell a panel that was merely hidden (still 1) from one that was
  // removed (0).
  int Live(const std::string& name) {
    int n = 0;
    for (auto& o : world.objects())
      if (o->IsAlive() && o->name() == name) ++n;
    return n;
  }
};

TEST_F(Hub, NotEnoughCurrencyIsMadeOnceAndShownAgain) {
  hub->OpenNotEnoughCurrency();
  world.Step(kDt);
  EXPECT_EQ(ui.Text("Not Enough Currency/Box/Message"), "Not enough currency");
  // The address is kept so that the second opening can be shown to return the same object, not
  // just one with the same name.
  GameObject* first = hub->currentUINotEnoughCurrency.get();
  ASSERT_TRUE(ui.Click("Not Enough Currency/Box/Btn Close"));
  world.Step(kDt);
  EXPECT_FALSE(ui.IsVisible("Not Enough Currency"));
  hub->OpenNotEnoughCurrency();
  world.Step(kDt);
  EXPECT_TRUE(ui.IsVisible("Not Enough Currency"));
  EXPECT_EQ(hub->currentUINotEnoughCurrency.get(), first);
  EXPECT_EQ(Live("Not Enough Currency"), 1);
}

TEST_F(Hub, AFailedSpendShowsTheNotEnoughPanelThroughTheCurrencyHub) {
  auto* wallet = world.CreateGameObject("Wallet")->AddComponent<CurrencyManager>();
  wallet->currentGold = 10;
  // Starts as true so that the false expected below can only have been written by `SpendCurrency`.
  // The wallet holds 10 gold and the price is 500, so the spend must fail.
  bool ok = true;
  CurrencyClass::SpendCurrency(Cost{CURRENCY_TYPE::GOLD, 500}, ok);
  world.Step(kDt);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(ui.IsVisible("Not Enough Currency"));
}

TEST_F(Hub, TheTopUpButtonOpensANewCurrencyShopEachTime) {
  hub->OpenNotEnoughCurrency();
  world.Step(kDt);
  // The not-enough panel stays open behind the shop, which is why the same button can be pressed a
  // second time once the shop is gone.
  EXPECT_TRUE(ui.Click("Not Enough Currency/Box/Btn Top Up"));
  world.Step(kDt);
  EXPECT_EQ(ui.Text("Shop/Box/Title"), "Top Up");
  // Closing it removes it; the next top-up makes a new one.
  EXPECT_TRUE(ui.Click("Shop/Box/Btn Close"));
  world.Step(kDt);
  EXPECT_EQ(Live("Shop"), 0);
  EXPECT_TRUE(ui.Click("Not Enough Currency/Box/Btn Top Up"));
  world.Step(kDt);
  EXPECT_EQ(Live("Shop"), 1);
}

TEST_F(Hub, OnePrizeShowsOnePopUpAndItsButtonRemovesIt) {
  // The 500 belongs to the prize and the 1 is how many times it is given, so the card is named "TQ
  // 500" and its amount reads "x1", not "x500".
  RewardClass::GetRewardOnlyUINoData(Cost{CURRENCY_TYPE::GOLD, 500}, 1);
  world.Step(kDt);
  EXPECT_EQ(ui.Text("Pop Up Reward/Box/Reward Card/Name"), "TQ 500");
  EXPECT_EQ(ui.Text("Pop Up Reward/Box/Reward Card/Amount"), "x1");
  EXPECT_EQ(ui.Text("Pop Up Reward/Box/Title"), "You got!");
  ASSERT_TRUE(ui.Click("Pop Up Reward/Box/Btn OK")) << ui.lastError();
  world.Step(kDt);
  EXPECT_EQ(Live("Pop Up Reward"), 0);
}

// Three kinds of prize are raised before any step, so three pop-ups exist side by side. Pop-ups
// are never reused, and each must keep its own texts.
TEST_F(Hub, ManyPrizesShowOnePopUpEachWithTheirOwnTexts) {
  ItemData apple;
  apple.id = "apple";
  RewardData item;
  item.rewardType = REWARD_TYPE::ITEM;
  item.itemReward = AssetRef<ItemData>(&apple);
  item.amount = 3;
  hub->PopUpReward(item);
  // A `Cost` is passed without a count and its card shows "x1". The titled prize below is given a
  // count of 0 and shows it as "x0".
  hub->PopUpReward(Cost{CURRENCY_TYPE::DIAMOND, 20});
  RewardClass::GetRewardOnlyUINoData("Golden Bone", "ui/icons/check.png", 0);
  world.Step(kDt);

  std::vector<std::string> amounts;
  for (UIPopUpRewards* p : world.FindObjectsOfType<UIPopUpRewards>())
    amounts.push_back(p->rewardCard->textAmount->text);
  // The check relies on `FindObjectsOfType` returning the pop-ups in the order they were made; the
  // indexes 0 and 2 below rely on it too.
  EXPECT_EQ(amounts, (std::vector<std::string>{"x3", "x1", "x0"}));
  // The last one is on top; closing it shows the one under it.
  auto ok = [](UIPopUpRewards* p) { return p->transform().Find("Box/Btn OK")->gameObject(); };
  std::vector<UIPopUpRewards*> pops = world.FindObjectsOfType<UIPopUpRewards>();
  EXPECT_FALSE(ui.Click(ok(pops[0])));  // covered by the later ones
  ASSERT_TRUE(ui.Click(ok(pops[2]))) << ui.lastError();
  world.Step(kDt);
  EXPECT_EQ(Live("Pop Up Reward"), 2);
  // With the third pop-up gone, the last one left is the second, made from 20 diamonds, hence "D
  // 20".
  EXPECT_EQ(world.FindObjectsOfType<UIPopUpRewards>().back()->rewardCard->textRewardName->text, "D 20");
}

TEST_F(Hub, ConfirmationAnswersOnceAndHidesAndEachKindHasItsOwnDialog) {
  auto dino = std::make_shared<OwnedDino>();
  UIConfirmDino* butch = hub->ConfirmButchDino(dino);
  ASSERT_NE(butch, nullptr);
  std::vector<bool> answers;
  // Declared before the lambda so that the callback can capture it by reference and cancel its own
  // subscription when it runs.
  Subscription id = 0;
  id = butch->OnConfirmAccepted.Subscribe([&](bool yes) {
    // The dialog is reused, so a listener left on it would hear the next question as well. Without
    // this line the later No would be recorded twice and `answers` would end as true, false,
    // false.
    butch->OnConfirmAccepted.Unsubscribe(id);
    answers.push_back(yes);
  });
  world.Step(kDt);
  EXPECT_EQ(ui.Text("Confirm Butcher/Box/Question"), "Butcher this dino?");
  ASSERT_TRUE(ui.Click("Confirm Butcher/Box/Btn Yes"));
  world.Step(kDt);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(butch->gameObject()->activeSelf());

  EXPECT_EQ(hub->ConfirmButchDino(dino), butch);  // reused
  butch->OnConfirmAccepted.Subscribe([&](bool yes) { answers.push_back(yes); });
  world.Step(kDt);
  ASSERT_TRUE(ui.Click("Confirm Butcher/Box/Btn No"));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));

  UIConfirmDino* evo = hub->ConfirmEvoDino(dino);
  ASSERT_NE(evo, nullptr);
  // Butchering and evolving keep separate handles, so asking one question never turns the other's
  // dialog into its own.
  EXPECT_NE(evo, butch);
  world.Step(kDt);
  EXPECT_EQ(ui.Text("Confirm Evolve/Box/Question"), "Evolve this dino?");
}

// A dino card that remembers what it was shown.
class CardStandIn : public Component, public DinoCardView {
 public:
  OwnedDinoPtr shown;
  void SetAllDinoStatus(OwnedDinoPtr dino) override { shown = std::move(dino); }
};

TEST_F(Hub, TheConfirmationHandsItsDinoToTheCard) {
  UIConfirmDino* ask = hub->ConfirmEvoDino(nullptr);
  ASSERT_NE(ask, nullptr);
  auto* card = ask->uiDinoCard->AddComponent<CardStandIn>();
  auto dino = std::make_shared<OwnedDino>();
  EXPECT_EQ(hub->ConfirmEvoDino(dino), ask);
  EXPECT_EQ(card->shown, dino);
}

// A shop panel as far as the hub is concerned: it takes a shop.
class ShopStandIn : public Component, public PanelData<const ShopDataSO*> {
 public:
  const ShopDataSO* shop = nullptr;
  void Set(const ShopDataSO* s) override { shop = s; }
};

// Follows both ways of opening a shop: one panel kept and reused, and stacked ones made anew,
// which go away when they are closed.
TEST_F(Hub, StackedShopsAreNewEachTimeSurviveClosePanelAndAreRemovedWhenClosed) {
  // Any authored panel serves as the shop's look here.
  hub->panelShopTemplate = {"ui/not_enough_currency"};
  int opened = 0;
  hub->OnAnyPanelOpened.Subscribe([&] { ++opened; });
  ShopDataSO shop;
  hub->OpenShopPanel(&shop, false);
  GameObject* reused = hub->currentUIPanelShop.get();
  ASSERT_NE(reused, nullptr);
  // The borrowed template takes no shop data, so the receiver is added by hand after the first
  // opening. Only the second opening can therefore deliver `shop` to it.
  reused->AddComponent<ShopStandIn>();
  hub->OpenShopPanel(&shop, false);
  EXPECT_EQ(hub->currentUIPanelShop.get(), reused);
  EXPECT_EQ(reused->GetComponent<ShopStandIn>()->shop, &shop);
  hub->OpenShopPanel(&shop, true);
  hub->OpenShopPanel(&shop, true);
  // Two reused openings and two stacked ones each raise the event, giving 4.
  EXPECT_EQ(opened, 4);
  std::vector<GameObject*> stacked;
  // The hub keeps no handle to stacked shops, so they are found as its children other than the
  // reused panel. Child order puts the newer one at index 1, which is the one on top.
  for (Transform* t : hub->transform().children())
    if (t->gameObject() != reused) stacked.push_back(t->gameObject());
  ASSERT_EQ(stacked.size(), 2u);
  EXPECT_TRUE(stacked[0]->activeSelf() && stacked[1]->activeSelf());

  // Only the reused shop is reachable by kind, so both stacked ones must stay active.
  hub->ClosePanel(PANEL_TO_CLOSE::SHOP);
  EXPECT_FALSE(reused->activeSelf());
  EXPECT_TRUE(stacked[0]->activeSelf() && stacked[1]->activeSelf());
  world.Step(kDt);

  // The player closes both stacked shops, top one first: they go, they do
  // not pile up.
  for (GameObject* shopPanel : {stacked[1], stacked[0]}) {
    ASSERT_TRUE(ui.Click(shopPanel->transform().Find("Box/Btn Close")->gameObject())) << ui.lastError();
    world.Step(kDt);
  }
  // The one child left is the reused shop, hidden but still alive.
  EXPECT_EQ(hub->transform().children().size(), 1u);
  EXPECT_TRUE(hub->currentUIPanelShop);  // the reused one stays for later
}

TEST_F(Hub, ClosePanelHidesOnlyTheKindsThatExist) {
  // The look of these panels does not matter here, so one small template stands for all four
  // kinds. The farm production template is set too, yet that panel is never opened, so its handle
  // stays empty.
  for (auto* t : {&hub->shelterTemplate, &hub->farmSelectDinoToWorkTemplate, &hub->feedDinoAssistTemplate,
                  &hub->farmProductionTemplate})
    *t = {"ui/progress_bar"};
  hub->OpenPanelShelter(nullptr);
  hub->OpenUIFarmSelectDinoToWork(nullptr);
  hub->OpenFeedSelectedDino(nullptr);
  GameObject* shelter = hub->currentUIShelter.get();
  GameObject* picker = hub->currentUIFarmSelectDinoToWork.get();
  GameObject* feed = hub->currentUIFeedDinoAssist.get();

  hub->ClosePanel(PANEL_TO_CLOSE::NONE);
  hub->ClosePanel(PANEL_TO_CLOSE::BLACKSMITH);  // never opened
  // A value outside the enum must fall through to the default case and hide nothing.
  hub->ClosePanel(static_cast<PANEL_TO_CLOSE>(42));
  EXPECT_TRUE(shelter->activeSelf() && picker->activeSelf() && feed->activeSelf());

  hub->ClosePanel(PANEL_TO_CLOSE::FARM);  // only the picker exists of the two
  EXPECT_FALSE(picker->activeSelf());
  EXPECT_TRUE(shelter->activeSelf() && feed->activeSelf());
  // Closing a kind must not create a panel that was never opened.
  EXPECT_FALSE(hub->currentUIFarmProduction);
  hub->ClosePanel(PANEL_TO_CLOSE::FEED_DINO_FARM);
  EXPECT_FALSE(feed->activeSelf());
  hub->ClosePanel(PANEL_TO_CLOSE::SHELTER);
  EXPECT_FALSE(shelter->activeSelf());
}

TEST_F(Hub, OpeningAShownPanelAgainRaisesTheEventAndMakesNothingNew) {
  hub->panelRedeemCodeTemplate = {"ui/progress_bar"};
  // An empty template makes the hub log a warning and return no panel, so opening the bag must
  // neither raise the event nor fill its handle.
  hub->inventoryBagTemplate = {};
  int opened = 0;
  hub->OnAnyPanelOpened.Subscribe([&] { ++opened; });
  hub->OpenPanelRedeemCode();
  hub->OpenPanelRedeemCode();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(Live("Progress Bar"), 1);
  // Panels the hub shows without the event, and one whose template is missing.
  hub->OpenNotEnoughCurrency();
  hub->OpenInventoryBag();
  hub->OpenPanelTopUpCurrency();
  EXPECT_EQ(opened, 2);
  EXPECT_FALSE(hub->currentUIInventoryBag);
}

TEST_F(Hub, HideAndShowCanvasFadeThePanelsButKeepTheirRayBlocking) {
  CanvasGroup* group = hub->canvasGroup.get();
  ASSERT_NE(group, nullptr);
  hub->OpenNotEnoughCurrency();
  hub->HideCanvas();
  world.Step(kDt);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
  // The panel's own active flag is not touched; it disappears through the canvas group. That is
  // why `ShowCanvas` alone brings it back without a second opening.
  EXPECT_FALSE(ui.IsVisible("Not Enough Currency"));
  hub->ShowCanvas();
  world.Step(kDt);
  EXPECT_TRUE(ui.IsInteractable("Not Enough Currency/Box/Btn Close"));
}

TEST_F(Hub, TheFadeShowsAtOnceAndCallsBackAtFullBlack) {
  UIFadeManager* fade = UIFadeManager::instance.get();
  ASSERT_NE(fade, nullptr);
  int calls = 0;
  fade->FadeBlackOnFadeFull([&] { ++calls; });
  EXPECT_TRUE(fade->fadeBlack->activeSelf());
  // The callback is due between 0.4 and 0.6 seconds. At 0.4 the screen is already more than half
  // black, but nothing may have been called yet.
  Run(0.4f);
  EXPECT_EQ(calls, 0);
  EXPECT_GT(fade->fadeBlack->GetComponent<CanvasGroup>()->alpha, 0.5f);
  Run(0.2f);
  EXPECT_EQ(calls, 1);
  Run(0.6f);  // its own animation fades it out and hides it
  EXPECT_FALSE(fade->fadeBlack->activeSelf());

  fade->FadeBlackOnFadeFull(nullptr);  // no callback: the fade still shows
  EXPECT_TRUE(fade->fadeBlack->activeSelf());
  // Runs past the moment at which a callback would have fired, so a null one is really put to the
  // test.
  Run(0.6f);
}

}  // namespace
