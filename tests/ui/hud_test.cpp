// The player HUD on the game's own ranch, driven through the UI as a player
// would: the wallets, the tool wheel, the main buttons, the offline banner
// and the on-screen stick and look area.
#include <gtest/gtest.h>

#include "core/notifications/NotificationManager.h"
#include "core/time/TimeManager.h"
#include "economy/CurrencyManager.h"
#include "engine/input/Input.h"
#include "player/InteractableObject.h"
#include "player/InventoryManager.h"
#include "player/PlayerInteraction.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "tests/core/WebTimeServer.h"
#include "tests/ui/HudGame.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/hud/UICurrencyUpdate.h"
#include "ui/hud/UIMainButtonPanel.h"
#include "ui/hud/UIOnScreenStick.h"
#include "ui/hud/UIPlayerToolSelection.h"

using namespace eng;
using namespace hud_test;

namespace {

// Drives the ranch's HUD with clicks and touches, then checks the managers behind it as well as
// what is on screen. Each test starts its own HudGame. A click acts on the managers at once, while
// a panel is usually given a step before its buttons are looked for, and warnings are read
// straight from the notification queue. Quest gates run on a replaced quest engine whose set of
// finished quests the test fills by hand. The controls test feeds raw touches to the shared Input
// and lifts each finger again.
int ActiveTool() { return PlayerManager::instance->tool->activeTool; }

// The warnings `act` queues (read before the queue shows them).
std::vector<std::string> Warned(const std::function<void()>& act) {
  // Without a notification manager `act` is not run at all and the list is empty. A caller
  // expecting no warnings must therefore also check that its action took place, as the refusals
  // test does with `clicked`.
  NotificationManager* toasts = NotificationManager::instance.get();
  if (!toasts) return {};
  toasts->warningQueues.clear();
  act();
  return toasts->warningQueues;
}

const ItemData* Item(const char* id) { return AssetDatabase::Get().Find<ItemData>(id); }

}  // namespace

TEST(HudCurrency, TheStripShowsEachWalletFromTheFirstFrameAndAfterEveryChange) {
  HudGame g("hud_currency");
  CurrencyManager* wallet = CurrencyManager::instance.get();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(g.ui.Text("Gold Text"), "TQ " + std::to_string(wallet->currentGold));
  // No step comes between these changes and the checks, so the texts must be rewritten by the
  // change itself and not by a frame update.
  wallet->AddGold(1250);
  wallet->AddDiamond(7);
  wallet->AddPlayerPoin(3);
  wallet->AddBattlePassPoin(40);
  EXPECT_EQ(g.ui.Text("Gold Text"), "TQ " + std::to_string(wallet->currentGold));
  EXPECT_EQ(g.ui.Text("Diamond Text"), "D " + std::to_string(wallet->currentDiamond));
  EXPECT_EQ(g.ui.Text("Poin Text"), "PP " + std::to_string(wallet->currentPlayerPoin));
  EXPECT_EQ(g.ui.Text("Btn Battle Pass/Amount"), std::to_string(wallet->currentBattlePassPoin));
  wallet->DecreaseGold(wallet->currentGold);
  EXPECT_EQ(g.ui.Text("Gold Text"), "TQ 0");
}

TEST(HudCurrency, ASingleCounterFollowsOnlyItsOwnWallet) {
  HudGame g("hud_counter");
  CurrencyManager* wallet = CurrencyManager::instance.get();
  ASSERT_NE(wallet, nullptr);
  struct Case {
    CURRENCY_TYPE kind;
    std::string shown;  // after the changes below
  };
  // The gold changes before the counters exist, so they can't have heard of it and must read the
  // wallet themselves on their first frame.
  wallet->AddGold(10);
  const int gold = wallet->currentGold;
  // These texts are worked out ahead of the change: the gold counter must show the 5 added later,
  // and the diamond counter must stay as it is. Kind 7 matches no wallet, so that counter must
  // leave its label alone.
  const Case cases[] = {{CURRENCY_TYPE::GOLD, "TQ " + std::to_string(gold + 5)},
                        {CURRENCY_TYPE::DIAMOND, "D " + std::to_string(wallet->currentDiamond)},
                        {static_cast<CURRENCY_TYPE>(7), "untouched"}};
  std::vector<GameObject*> counters;
  for (const Case& c : cases) {
    GameObject* go = g.game.world.CreateGameObject("Counter");
    auto* label = go->AddComponent<Label>();
    label->text = "untouched";
    auto* counter = go->AddComponent<UICurrencyUpdate>();
    counter->currencyType = c.kind;
    counter->textCurrency = label;
    counters.push_back(go);
  }
  // The kind and the label are set on every counter before this step, because the first frame
  // already uses them.
  g.Step();  // their first frame
  EXPECT_EQ(counters[0]->GetComponent<Label>()->text, "TQ " + std::to_string(gold));
  wallet->AddGold(5);
  for (size_t i = 0; i < counters.size(); ++i)
    EXPECT_EQ(counters[i]->GetComponent<Label>()->text, cases[i].shown) << "counter " << i;
  // A destroyed counter no longer listens.
  const int listeners = wallet->OnGoldChanged.ListenerCount();
  g.game.world.Destroy(counters[0]);
  g.Step();
  // The other counters are still alive, so just one listener may go.
  EXPECT_EQ(wallet->OnGoldChanged.ListenerCount(), listeners - 1);
}

TEST(HudToolWheel, TheToolsButtonOpensTheWheelAndAToolIsPickedThroughThePlayer) {
  HudGame g("hud_wheel");
  EXPECT_FALSE(g.ui.IsVisible("Tool Wheel"));
  ASSERT_TRUE(g.ui.Click("Btn Tools")) << g.ui.lastError();
  g.Step();
  ASSERT_TRUE(g.ui.IsVisible("Btn Lasso"));
  ASSERT_TRUE(g.ui.Click("Btn Lasso")) << g.ui.lastError();
  EXPECT_EQ(ActiveTool(), PlayerTool::kLasso);
  g.Step();
  EXPECT_FALSE(g.ui.IsVisible("Btn Lasso"));
  EXPECT_TRUE(g.ui.IsVisible("Btn Capture"));  // the lasso's own HUD came with it

  // Opened again, the same wheel comes back.
  ASSERT_TRUE(g.ui.Click("Btn Tools"));
  g.Step();
  // The search takes in hidden objects too. A count of 1 therefore shows that the closed wheel was
  // used again, not left hidden beside a new one.
  EXPECT_EQ(g.game.world.FindObjectsOfType<UIPlayerToolSelection>(true).size(), 1u);
  ASSERT_TRUE(g.ui.Click("Btn Slingshot"));
  EXPECT_EQ(ActiveTool(), PlayerTool::kSlingshot);
}

TEST(HudToolWheel, RefusalsWarnAndKeepTheToolAndTheWheel) {
  HudGame g("hud_wheel_gates");
  auto* quests = g.ReplaceQuestEngine();
  QuestDataSO lassoQuest, knifeQuest;
  ASSERT_TRUE(g.ui.Click("Btn Tools"));
  g.Step();
  // The wheel is there to be fetched only once it has been opened, so its gates are set after the
  // click and the step.
  UIPlayerToolSelection* wheel = GeneralCanvasManager::instance->currentPlayerToolSelection.get();
  ASSERT_NE(wheel, nullptr);
  wheel->questRequirementToLasso = &lassoQuest;
  wheel->questRequirementToKnife = &knifeQuest;
  const auto* laterChapter = AssetDatabase::Get().Find<ChapterCheckpoint>("chapter_2");
  ASSERT_NE(laterChapter, nullptr);

  struct Case {
    const char* button;
    std::function<void()> setUp;
    bool picked;
  };
  // The rows run in order and build on each other. The third finishes the lasso's quest but adds a
  // chapter, so only the chapter can refuse. The fourth lifts the chapter while the quest stays
  // done, so the pick goes through. The knife's quest is never finished.
  const Case cases[] = {
      {"Btn Lasso", [] {}, false},  // gate quest not done
      {"Btn Knife", [] {}, false},  // gate quest not done
      {"Btn Lasso",
       [&] {
         quests->done.insert(&lassoQuest);
         wheel->checkpointRequirementToLasso = laterChapter;
       },
       false},  // chapter not reached
      {"Btn Lasso", [&] { wheel->checkpointRequirementToLasso = nullptr; }, true},
  };
  for (const Case& c : cases) {
    c.setUp();
    const int before = ActiveTool();
    bool clicked = false;
    // A refused click still counts as a click: the button takes it and answers with a warning.
    // `clicked` tells that apart from a button that could not be reached.
    const auto warned = Warned([&] { clicked = g.ui.Click(c.button); });
    ASSERT_TRUE(clicked) << c.button << ": " << g.ui.lastError();
    if (c.picked) {
      EXPECT_TRUE(warned.empty());
      EXPECT_EQ(ActiveTool(), PlayerTool::kLasso);
      EXPECT_FALSE(wheel->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(warned.size(), 1u) << c.button;
      EXPECT_EQ(ActiveTool(), before) << c.button;
      // The wheel has to stay open after a refusal, also because the next row clicks in it without
      // opening it again.
      EXPECT_TRUE(wheel->gameObject()->activeSelf()) << c.button;
    }
  }
}

TEST(HudToolWheel, HandsEmptyTheHandWhateverTheQuests) {
  HudGame g("hud_wheel_hands");
  InventoryManager* bag = InventoryManager::Instance.get();
  ASSERT_NE(bag, nullptr);
  ASSERT_GT(bag->AddItem(Item("meat"), 2), 0);
  bag->SelectItemToHold(Item("meat"), false);
  // Without this the check for an empty hand below would pass even if nothing had ever been held.
  ASSERT_TRUE(bag->IsHoldingSomething());
  ASSERT_TRUE(g.ui.Click("Btn Tools"));
  g.Step();
  ASSERT_TRUE(g.ui.Click("Btn Hands"));
  EXPECT_FALSE(bag->IsHoldingSomething());
  EXPECT_EQ(ActiveTool(), PlayerTool::kHands);
}

TEST(HudMainButtons, InteractIsLabelledWithTheTargetAndDropFollowsTheHeldFood) {
  HudGame g("hud_main_buttons");
  EXPECT_FALSE(g.ui.IsVisible("Btn Interact"));
  EXPECT_FALSE(g.ui.IsVisible("Btn Drop"));
  GameObject* go = g.game.world.CreateGameObject("Sign");
  auto* sign = go->AddComponent<InteractableObject>();
  sign->interactableName = "Papan";
  // The event is fired by hand, so the player need not walk up to the sign. A null target stands
  // for having moved away from it.
  PlayerManager::instance->interaction->OnInteractableFound.Invoke(sign);
  EXPECT_TRUE(g.ui.IsVisible("Btn Interact"));
  EXPECT_EQ(g.ui.Text("Btn Interact"), "Papan");
  PlayerManager::instance->interaction->OnInteractableFound.Invoke(nullptr);
  EXPECT_FALSE(g.ui.IsVisible("Btn Interact"));

  InventoryManager* bag = InventoryManager::Instance.get();
  ASSERT_GT(bag->AddItem(Item("meat"), 1), 0);
  ASSERT_GT(bag->AddItem(Item("stone"), 1), 0);
  struct Case {
    const char* held;
    bool drop;
  };
  // The held item goes from food to stone, to food again and to nothing, so the button must come
  // back after being hidden, and an empty hand must hide it as the stone does.
  for (const Case& c : {Case{"meat", true}, Case{"stone", false}, Case{"meat", true}, Case{nullptr, false}}) {
    bag->SelectItemToHold(c.held ? Item(c.held) : nullptr, false);
    EXPECT_EQ(g.ui.IsVisible("Btn Drop"), c.drop) << (c.held ? c.held : "empty hand");
  }
}

TEST(HudMainButtons, ManyBagChangesStartOneDelayedRelabel) {
  HudGame g("hud_relabel");
  // Started after the game, so lines logged during the launch are not counted.
  LogCapture log;
  auto updates = [&] {
    int n = 0;
    for (const LogLine& l : log.lines())
      if (l.text.rfind("UPDATE: ", 0) == 0) ++n;
    return n;
  };
  InventoryManager* bag = InventoryManager::Instance.get();
  // Ten changes on ten successive steps must share one relabel, which has to be finished within
  // the second that follows. The change after that must start a new one, so the count goes to 2
  // and does not stick at 1.
  for (int i = 0; i < 10; ++i) {
    bag->OnAnyItemChanged.Invoke();
    g.Step();
  }
  g.game.Run(1.0f);
  EXPECT_EQ(updates(), 1);
  bag->OnAnyItemChanged.Invoke();
  g.game.Run(1.0f);
  EXPECT_EQ(updates(), 2);
}

TEST(HudMainButtons, GatedOpenersWarnUntilTheirQuestIsDone) {
  HudGame g("hud_gates");
  auto* quests = g.ReplaceQuestEngine();
  UIMainButtonPanel* panel = g.game.world.FindObjectOfType<UIMainButtonPanel>();
  ASSERT_NE(panel, nullptr);
  QuestDataSO toolsQuest;
  panel->questRequirementToAccessToolSelection = &toolsQuest;
  // The click itself succeeds. The closed gate shows only in the single warning and in the wheel
  // staying shut.
  EXPECT_EQ(Warned([&] { EXPECT_TRUE(g.ui.Click("Btn Tools")); }).size(), 1u);
  g.Step();
  EXPECT_FALSE(g.ui.IsVisible("Btn Lasso"));
  quests->done.insert(&toolsQuest);
  ASSERT_TRUE(g.ui.Click("Btn Tools"));
  g.Step();
  EXPECT_TRUE(g.ui.IsVisible("Btn Lasso"));
}

TEST(HudMainButtons, SwitchingTheHudOffHidesTheButtonsTheSlotsAndTheStick) {
  HudGame g("hud_off");
  PlayerManager* player = PlayerManager::instance.get();
  // Checked first, so that the button's absence below is known to come from the switch.
  ASSERT_TRUE(g.ui.IsInteractable("Btn Tools"));
  player->ActivatePlayerHUD(false);
  g.Step();
  EXPECT_FALSE(g.ui.IsVisible("Btn Tools"));
  EXPECT_FALSE(g.ui.Click("Btn Bag"));
  EXPECT_FALSE(g.ui.IsVisible("Quick Slot 1"));
  // The pointer is kept across the switch, since the same stick must become usable again when the
  // HUD returns.
  OnScreenStick* stick = g.game.world.FindObjectOfType<UIOnScreenStick>()->stick();
  ASSERT_NE(stick, nullptr);
  EXPECT_FALSE(stick->usable());
  player->ActivatePlayerHUD(true);
  g.Step();
  EXPECT_TRUE(g.ui.IsInteractable("Btn Tools"));
  EXPECT_TRUE(stick->usable());
}

TEST(HudConnection, TheOfflineBannerFollowsWhetherTheWebTimeAnswers) {
  HudGame g("hud_connection");
  TimeManager* time = TimeManager::Instance.get();
  ASSERT_NE(time, nullptr);
  // Until the first fetch has failed, the HUD does not claim to be offline.
  EXPECT_FALSE(g.ui.IsVisible("Offline Banner"));
  // The launch asks a port nobody listens on: the next fetch fails.
  EXPECT_TRUE(g.game.RunUntil([&] { return g.ui.IsVisible("Offline Banner"); }, 12));
  WebTimeServer server;
  server.ReplyTime("2026-12-27T10:00:00.000000+07:00");
  // Later fetches go to the local server, so the next good reply must take the banner away without
  // a restart.
  time->_serverURL = TimeManager::UrlForHost(server.host());
  EXPECT_TRUE(StepUntil(
      g.game.world, [&] { return !g.ui.IsVisible("Offline Banner"); }, one_road::kDt));
  // Being reachable is not enough: a server that answers with an error counts as offline too.
  server.Reply(500, "down");
  EXPECT_TRUE(StepUntil(
      g.game.world, [&] { return g.ui.IsVisible("Offline Banner"); }, one_road::kDt));
}

TEST(HudControls, TheStickWalksAndADragOnTheOpenViewLooks) {
  HudGame g("hud_controls");
  Input& input = Input::Get();
  UIOnScreenStick* widget = g.game.world.FindObjectOfType<UIOnScreenStick>();
  ASSERT_NE(widget, nullptr);
  const Vec2 centre = widget->stick()->rect().center();
  input.TouchDown(1, centre);
  // Screen y grows downwards, so -200 is up. The finger goes well past the rim, yet the axis is
  // held at 1. The knob's own y also runs down, which is why it ends below -40.
  input.TouchMove(1, centre + Vec2(0, -200));  // up, past the rim
  g.Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-4f);
  auto* knob = widget->knob.get();
  EXPECT_LT(knob->anchoredPosition.y, -40.0f);  // drawn up
  input.TouchUp(1, centre);
  g.Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);

  // A drag on the open view turns it; one that starts on a button does not.
  const Vec2 open{640, 250};
  // The finger lands on one frame and moves on the next, so the look axis has a movement to
  // measure. The point has to be clear of widgets, or the touch would belong to them.
  input.TouchDown(2, open);
  g.Step();
  input.TouchMove(2, open + Vec2(60, 0));
  g.Step();
  EXPECT_GT(input.GetAxis("Look X"), 0.0f);
  input.TouchUp(2, open + Vec2(60, 0));
  g.Step();
  const Vec2 onButton = g.ui.CenterOf(g.ui.Find("Btn Bag"));
  // The blocker is set before the finger lands, because a drag is judged by where it starts.
  // Moving 60 to the left afterwards must not turn it into a look.
  input.SetPointerBlocker([&](Vec2 p) { return g.game.world.Service<UiSystem>().IsPointerOverUi(p); });
  input.TouchDown(3, onButton);
  g.Step();
  input.TouchMove(3, onButton + Vec2(-60, 0));
  g.Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Look X"), 0.0f);
  input.TouchUp(3, onButton);
  g.Step();

  // Nothing turns the view behind a panel: a drag under way stops turning
  // it once a panel opens, and after the panel closes only a new drag looks.
  input.TouchDown(4, open);
  g.Step();
  // Finger 4 is already down when the panel opens, so this covers a drag under way and not one
  // that starts over the panel.
  GeneralCanvasManager::instance->OpenPanelSetting();
  g.Step();
  EXPECT_FALSE(input.lookAllowed());
  input.TouchMove(4, open + Vec2(60, 0));
  g.Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Look X"), 0.0f);
  GeneralCanvasManager::instance->currentUIPanelSetting->SetActive(false);
  g.Step();
  EXPECT_TRUE(input.lookAllowed());
  // Looking is allowed again, but finger 4 has been down since before the panel opened, so its
  // next 60 still give 0. Without this the view would jump as soon as a panel closed.
  input.TouchMove(4, open + Vec2(120, 0));
  g.Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Look X"), 0.0f);
  input.TouchUp(4, open + Vec2(120, 0));
  // A new finger starts a new drag, and the same 60 to the right now turns the view.
  input.TouchDown(5, open);
  g.Step();
  input.TouchMove(5, open + Vec2(60, 0));
  g.Step();
  EXPECT_GT(input.GetAxis("Look X"), 0.0f);
  input.TouchUp(5, open + Vec2(60, 0));
}
