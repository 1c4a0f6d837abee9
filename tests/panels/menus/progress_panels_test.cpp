// The quest list with its tabs and claims, the achievement list, and a
// redeem code typed into its panel: each reached from the HUD.
#include "core/data/DinoDataSO.h"
#include "core/notifications/NotificationManager.h"
#include "economy/CurrencyManager.h"
#include "engine/ui/InputField.h"
#include "panels/UIAchievement.h"
#include "panels/UIQuestTracker.h"
#include "quests/AchievementClass.h"
#include "quests/AchievementManager.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"
#include "tests/panels/menus/MenuGame.h"
#include "ui/GeneralCanvasManager.h"

using namespace menu_test;

namespace {

// Plays three menu panels from click to payout: the quest list, the achievement list and the
// redeem code box. Every test starts a MenuGame on its own save directory, brings about progress
// through the game's static kill calls or typed text, clicks named widgets, and then compares card
// texts with the manager and wallet singletons. The lookups go through the live asset database and
// canvas manager, so a game has to be running and the panel opened first. Card pointers are
// borrowed from the panel and are not to be used once it has dropped or rebuilt its cards.
const DinoDataSO* Raptor() { return AssetDatabase::Get().Find<DinoDataSO>("raptor"); }

// Keeps the panel's own order, so index 0 is the top card. Call it again after a claim or a tab
// change, since an earlier result may point to cards that are gone.
std::vector<UIQuestTrackItem*> QuestCards() {
  std::vector<UIQuestTrackItem*> out;
  auto* list = GeneralCanvasManager::instance->currentUIQuestTracker->GetComponent<UIQuestTracker>();
  // A slot can be empty. Skipping it makes the size equal the cards that still exist, which the
  // count after the claim relies on.
  for (auto& c : list->questTrackingItem)
    if (c) out.push_back(c.get());
  return out;
}

TEST(QuestPanel, ATabListsCompletedQuestsFirstAndAClaimPaysAndRemovesTheCard) {
  SaveDir dir("dino_quest_panel");
  MenuGame g(dir.path);
  for (int i = 0; i < 3; ++i) QuestClass::AnyDinoKilled(Raptor());  // finishes the hunt for three dinos
  g.Step();
  ASSERT_TRUE(g.ui.Click("Btn Quests")) << g.ui.lastError();
  g.Step();
  ASSERT_TRUE(g.ui.IsVisible("Quest Tracker"));
  ASSERT_TRUE(g.ui.Click("tabSide")) << g.ui.lastError();
  g.Step();
  auto cards = QuestCards();
  // One card for the finished hunt and at least one unfinished, otherwise the loop from index 1
  // would check nothing.
  ASSERT_GE(cards.size(), 2u);
  UIQuestTrackItem* hunt = cards[0];
  EXPECT_EQ(hunt->quest->questID, "side_huntThreeDinos");
  EXPECT_EQ(g.ui.Text(hunt->textProgress->gameObject()), "3/3");
  EXPECT_EQ(g.ui.Text(hunt->textAmountReward->gameObject()), "150");
  EXPECT_TRUE(g.ui.IsVisible(hunt->btnClaim.get()));
  for (size_t i = 1; i < cards.size(); ++i) {
    EXPECT_FALSE(cards[i]->quest->isCompleted);
    EXPECT_FALSE(g.ui.IsVisible(cards[i]->btnClaim.get())) << cards[i]->quest->questID;
  }

  CurrencyManager* wallet = CurrencyManager::instance.get();
  // Read before the click, so the payout is tested as a difference and the starting balance does
  // not matter.
  const int gold = wallet->currentGold;
  ASSERT_TRUE(g.ui.Click(hunt->btnClaim.get()));
  EXPECT_EQ(wallet->currentGold, gold + 150);
  // Only the size of the old vector is used here. With no step in between, this also shows that
  // the card does not wait for the next frame.
  EXPECT_EQ(QuestCards().size(), cards.size() - 1) << "the card goes at once";
  g.Step();
  // Closing and reopening has the list shown afresh, which proves the quest itself was settled and
  // not just its card taken away.
  ASSERT_TRUE(g.ui.Click("questsClose"));
  ASSERT_TRUE(g.ui.Click("Btn Quests"));
  g.Step();
  for (UIQuestTrackItem* c : QuestCards()) EXPECT_NE(c->quest->questID, "side_huntThreeDinos");

  // The story tab: a talk quest has no count to show.
  ASSERT_TRUE(g.ui.Click("tabStory"));
  g.Step();
  cards = QuestCards();
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(cards[0]->quest->questID, "misi1TalkToKades");
  EXPECT_EQ(g.ui.Text(cards[0]->textProgress->gameObject()), "");
}

TEST(AchievementPanel, AClaimPaysRebuildsTheListAndShowsWhatItUnlocked) {
  SaveDir dir("dino_achievement_panel");
  MenuGame g(dir.path);
  AchievementManager* achievements = AchievementManager::instance.get();
  // Ten kills are exactly the target of ach_kill10, before the panel is opened, so its card should
  // be complete at first sight.
  for (int i = 0; i < 10; ++i) AchievementClass::OnDinoKilled(Raptor());
  g.Step();
  ASSERT_TRUE(g.ui.Click("Btn Achievements")) << g.ui.lastError();
  g.Step();
  auto* panel = GeneralCanvasManager::instance->currentUIAchievement->GetComponent<UIAchievement>();
  ASSERT_FALSE(panel->achievementTrackItems.empty());
  UIAchievementTrackItem* first = panel->achievementTrackItems[0].get();
  ASSERT_TRUE(first->achievementStatus->isCompleted);
  EXPECT_EQ(first->achievementStatus->achivementID, "ach_kill10");
  EXPECT_EQ(g.ui.Text(first->textProgress->gameObject()), "10 / 10");
  // Compares the record itself, not its ID: the panel's first card and the manager's first entry
  // must be the same object.
  EXPECT_EQ(achievements->activeAchievementStatus[0], first->achievementStatus) << "the manager's list is sorted";
  auto activeBefore = achievements->activeAchievementStatus.size();

  CurrencyManager* wallet = CurrencyManager::instance.get();
  const int gold = wallet->currentGold;
  ASSERT_TRUE(g.ui.Click(first->btnClaim.get())) << g.ui.lastError();
  EXPECT_EQ(wallet->currentGold, gold + 200);
  g.Step();
  // The list was built again from the manager, the claimed one left out
  // of the claimable ones and what it unlocked added.
  bool listsKill50 = false;
  for (auto& c : panel->achievementTrackItems) {
    // An empty slot is a failure here, unlike in the quest list, because the size is compared with
    // the manager's below.
    ASSERT_TRUE(c);
    if (c->achievementStatus->achivementID == "ach_kill50") listsKill50 = true;
    // The claimed entry may stay listed or not; if it does, it must offer no claim button.
    if (c->achievementStatus->achivementID == "ach_kill10") {
      EXPECT_FALSE(g.ui.IsVisible(c->btnClaim.get()));
    }
  }
  EXPECT_EQ(panel->achievementTrackItems.size(), achievements->activeAchievementStatus.size());
  // The claim may cost the list one entry at most: from 5 active ones, at least 4 must remain. The
  // subtraction cannot wrap, as entry 0 was read above.
  EXPECT_GE(achievements->activeAchievementStatus.size(), activeBefore - 1);
  EXPECT_TRUE(listsKill50);
}

TEST(RedeemPanel, ACodeTypedInThePanelPaysOnceAndIsComparedExactly) {
  SaveDir dir("dino_redeem_panel");
  MenuGame g(dir.path);
  CurrencyManager* wallet = CurrencyManager::instance.get();
  const int gold = wallet->currentGold;
  ASSERT_TRUE(g.ui.Click("Btn Redeem")) << g.ui.lastError();
  g.Step();
  ASSERT_TRUE(g.ui.IsVisible("Redeem Code"));
  InputField* field = g.ui.Find("codeField")->GetComponent<InputField>();

  // Near misses are refused: the codes compare exactly as typed.
  for (const std::string& typed : std::vector<std::string>{" DINORANCH", "dinoranch", "DINORANCH ", "DINO RANCH",
                                                           std::string(10000, 'D'), std::string("\xff\xfe\x80", 3)}) {
    // The field keeps its text after a submit, so it is emptied to make each attempt stand alone.
    field->SetText("");
    ASSERT_TRUE(g.ui.Type("codeField", typed, false));
    ASSERT_TRUE(g.ui.Click("btnRedeemSubmit")) << g.ui.lastError();
    g.Step();
    // Compared with the balance from before the first attempt, so a payment by any earlier near
    // miss would show too. The message is cut to 20 characters because one entry is 10000 long.
    EXPECT_EQ(wallet->currentGold, gold) << typed.substr(0, 20);
  }
  field->SetText("");
  ASSERT_TRUE(g.ui.Type("codeField", "DINORANCH", false));
  ASSERT_TRUE(g.ui.Click("btnRedeemSubmit")) << g.ui.lastError();
  g.Step();
  EXPECT_EQ(wallet->currentGold, gold + 500);
  EXPECT_EQ(field->text(), "DINORANCH") << "the field keeps the text";
  EXPECT_TRUE(g.ui.IsVisible("Redeem Code"));
  ASSERT_TRUE(g.ui.Click("Pop Up Reward/Box/Btn OK")) << "the prize is shown";
  g.Step();
  // Nothing is typed again: the field still holds the accepted code, so this submits it a second
  // time. The total must stay at 500 above the start, not 1000.
  ASSERT_TRUE(g.ui.Click("btnRedeemSubmit")) << g.ui.lastError();
  g.Step();
  EXPECT_EQ(wallet->currentGold, gold + 500) << "a code pays once";
}

}  // namespace
