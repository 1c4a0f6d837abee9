// The battle-pass panel (claims, points, the second row's thresholds), the
// daily-reward panel, and the countdown over an incubator.
#include <cmath>

#include "core/data/EggDataSO.h"
#include "economy/BattlePassManager.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "panels/UIDailyReward.h"
#include "panels/UIEggIncubator.h"
#include "panels/UIPanelBattlePass.h"
#include "tests/panels/menus/MenuGame.h"
#include "ui/GeneralCanvasManager.h"

using namespace menu_test;

namespace {

// Checks claiming on the battle-pass and daily-reward panels, then the incubator countdown, first
// as plain text formatting and then as a live label. The lookup helpers ask the canvas manager for
// its current panel on every call, so they follow whichever game is running, but the panel must
// have been opened before. Results are read from both sides, the card's widgets and the wallet or
// reward record behind them. A restart is played by two games, one after the other, on the same
// save directory.
UIPanelBattlePass* PassPanel() {
  return GeneralCanvasManager::instance->currentUIPanelBattlePass->GetComponent<UIPanelBattlePass>();
}
// Walks the cards in order, skips empty slots, and gives null when no card carries the ID.
UIRewardBattlePass* PassCard(const std::string& id) {
  for (auto& c : PassPanel()->uIRewardBattles)
    if (c && c->data->id == id) return c.get();
  return nullptr;
}
// Tells whether the button is still enabled, not whether the points suffice: with 0 of 5 points
// the card still counts as claimable.
bool Claimable(UIRewardBattlePass* card) { return card->btnClaim->interactable; }

TEST(BattlePassPanel, AnEntryIsClaimedOnceItsPointsAreReachedAndStaysClaimedAfterARestart) {
  SaveDir dir("dino_battle_pass_panel");
  {
    // Lives only to the end of this block, so the first game is gone before the next one starts
    // from the same directory.
    MenuGame g(dir.path);
    ASSERT_TRUE(g.ui.Click("Btn Battle Pass")) << g.ui.lastError();
    g.Step();
    ASSERT_TRUE(g.ui.IsVisible("Battle Pass"));
    UIPanelBattlePass* panel = PassPanel();
    ASSERT_EQ(panel->uIRewardBattles.size(), 8u);
    EXPECT_EQ(g.ui.Text("passPoints"), "0");
    // Only the second row has threshold markers, in the order of the track.
    ASSERT_EQ(panel->uiCheckPoints.size(), 4u);
    const char* thresholds[] = {"15", "30", "50", "60"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(g.ui.Text(panel->uiCheckPoints[i]->gameObject()), thresholds[i]);
    UIRewardBattlePass* gold = PassCard("bp_01_gold");
    // The parent's name is what tells the rows apart, since both rows' cards sit in one list.
    EXPECT_EQ(gold->transform().parent()->gameObject()->name(), "passFreeRow");
    EXPECT_EQ(PassCard("bp_03_diamond")->transform().parent()->gameObject()->name(), "passPremiumRow");
    // 250 gold counted as one reward: the card shows the record's "1".
    EXPECT_EQ(g.ui.Text(gold->textRewardAmount->gameObject()), "1");
    EXPECT_EQ(gold->imgRewardIcon->sprite, "ui/icons/coin.png");

    CurrencyManager* wallet = CurrencyManager::instance.get();
    const int before = wallet->currentGold;
    // The true result only says that the click landed. The refusal shows in the unchanged gold and
    // in the button staying enabled.
    ASSERT_TRUE(g.ui.Click(gold->btnClaim->gameObject()));  // 0 of 5 points: refused
    EXPECT_EQ(wallet->currentGold, before);
    EXPECT_TRUE(Claimable(gold));

    // 7 points pass the 5 this entry needs. No step follows, so the label has to react to the
    // change itself.
    wallet->AddBattlePassPoin(7);
    EXPECT_EQ(g.ui.Text("passPoints"), "7") << "the label follows the points at once";
    ASSERT_TRUE(g.ui.Click(gold->btnClaim->gameObject()));
    EXPECT_EQ(wallet->currentGold, before + 250);
    EXPECT_FALSE(Claimable(gold));
    // Claiming one entry must leave its neighbour alone, and the same pair is checked again after
    // the restart.
    EXPECT_TRUE(Claimable(PassCard("bp_02_berries")));
    g.Step(5);
  }
  MenuGame again(dir.path);
  ASSERT_TRUE(again.ui.Click("Btn Battle Pass"));
  again.Step();
  EXPECT_FALSE(Claimable(PassCard("bp_01_gold"))) << "claimed in the last run";
  EXPECT_TRUE(Claimable(PassCard("bp_02_berries")));
}

// Keeps the panel's order, so a card's index is its day minus one. Destroyed cards are skipped,
// which is why a closed panel gives an empty list.
std::vector<UIDailyRewardCard*> DailyCards() {
  std::vector<UIDailyRewardCard*> out;
  for (auto& c : GeneralCanvasManager::instance->currentUIDailyReward->GetComponent<UIDailyReward>()->_rewardCards)
    if (c) out.push_back(c.get());
  return out;
}

TEST(DailyRewardPanel, PastDaysAreMissedAndTodaysCardIsMarkedTakenForTheNextShowing) {
  SaveDir dir("dino_daily_panel");
  MenuGame g(dir.path);
  DailyRewardManager* daily = DailyRewardManager::Instance.get();
  ASSERT_NE(daily, nullptr);
  // Days count from 1, so day 3 is index 2. It is set before the panel opens, because the cards
  // are marked for the day when they are shown.
  daily->_currentDay = 3;
  GeneralCanvasManager::instance->OpenDailyReward();
  g.Step();
  auto cards = DailyCards();
  ASSERT_EQ(cards.size(), daily->Rewards.size());
  ASSERT_GE(cards.size(), 4u);
  for (size_t i = 0; i < cards.size(); ++i) {
    // With day 3 current, indexes 0 and 1 are missed; today's card and the later ones are not.
    EXPECT_EQ(cards[i]->_missedIcon->activeSelf(), i < 2) << "day " << i + 1;
    EXPECT_FALSE(cards[i]->_takenIcon->activeSelf());
  }
  EXPECT_FALSE(g.ui.Text(cards[2]->_nameRewardText->gameObject()).empty());

  // Starts after the panel is open, so that it counts only what the taps below write.
  LogCapture log;
  ASSERT_TRUE(g.ui.Click(cards[3]->gameObject()));  // tomorrow: nothing
  EXPECT_FALSE(daily->Rewards[3].IsAlreadyTaken);
  ASSERT_TRUE(g.ui.Click(cards[2]->gameObject()));
  ASSERT_TRUE(g.ui.Click(cards[2]->gameObject()));
  EXPECT_TRUE(daily->Rewards[2].IsAlreadyTaken);
  // Both taps on today's card are logged and the one on tomorrow's is not, hence 2 and not 3.
  EXPECT_EQ(log.Count("Get Reward"), 2);
  ASSERT_TRUE(g.ui.Click("dailyRewardClose"));
  g.Step();
  EXPECT_TRUE(DailyCards().empty()) << "the cards go when the panel closes";
  GeneralCanvasManager::instance->OpenDailyReward();
  g.Step();
  // The mark comes from the stored record: these are new cards, as the old ones went with the
  // closed panel.
  EXPECT_TRUE(DailyCards()[2]->_takenIcon->activeSelf());
}

TEST(IncubatorCountdown, TheTimeLeftReadsHoursMinutesAndSeconds) {
  // 3725 s is 1 h, 2 min and 5 s. Fractions are cut, not rounded, so 59.99 stays at 59. Hours
  // neither wrap at 24 nor stop at two digits, and NaN or infinity reads as zero.
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{3725, "01:02:05"}, {59, "00:00:59"}, {0, "00:00:00"},      {59.99f, "00:00:59"},
               {360000, "100:00:00"}, {3600 * 250 + 61, "250:01:01"}, {NAN, "00:00:00"}, {INFINITY, "00:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(UIEggIncubator::TimeText(c.seconds), c.text) << c.seconds;
}

TEST(IncubatorCountdown, TheLabelOverAnIncubatorCountsDownWhileAnEggIsIn) {
  SaveDir dir("dino_incubator_label");
  MenuGame g(dir.path);
  GameObject* placed = Instantiate(TemplateRef{"ranch/incubator"}, Vec3(2, 0, 12), Quat(1, 0, 0, 0));
  ASSERT_NE(placed, nullptr);
  g.Step();
  auto* incubator = placed->GetComponent<EggIncubator>();
  // Found by name while still hidden; the label inside is looked up only after an egg has made it
  // active.
  GameObject* countdown = placed->transform().Find("Countdown")->gameObject();
  EXPECT_FALSE(countdown->activeSelf());
  incubator->SetIncubateEgg(AssetDatabase::Get().Find<EggDataSO>("egg_common"));  // 300 s
  g.Step();
  ASSERT_TRUE(countdown->activeSelf());
  Label* text = countdown->GetComponentInChildren<UIEggIncubator>()->textTimeLeft.get();
  EXPECT_EQ(text->text, "00:05:00");
  g.game.Run(65.5f);
  EXPECT_LT(incubator->incubationTimeLeft, 240.0f);
  // Formatting the incubator's own time again avoids guessing the exact second the frames end on.
  EXPECT_EQ(text->text, UIEggIncubator::TimeText(incubator->incubationTimeLeft));
  // 300 - 65.5 leaves about 234.5 s, or 00:03:54. Matching up to the tens of seconds accepts 230
  // to 239 s, so frame lengths may vary a little.
  EXPECT_EQ(text->text.rfind("00:03:5", 0), 0u) << text->text;
}

}  // namespace
