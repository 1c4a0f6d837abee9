// The quest engine through its hub: taking quests as their prerequisites
// complete, goals advancing from the facts the rest of the game reports,
// claims, and the saved state across a restart on a real store file.
#include <gtest/gtest.h>

#include "core/save/SaveKeys.h"
#include "creatures/Expedition.h"
#include "quests/AchievementClass.h"
#include "quests/QuestClass.h"
#include "tests/quests/QuestKit.h"

using namespace quest_test;

namespace {

// Writes down taken, completed and claimed quests in the order they are announced. The lambdas
// hold this, so an instance must not be copied or moved while subscribed. Where it is created
// matters: before Game it also sees the quests taken at the start, after Game it does not.
struct QuestEvents {
  std::vector<std::string> seen;
  QuestEvents() {
    QuestClass::OnQuestTaken.Subscribe([this](const QuestDataSO* q) { seen.push_back("taken " + q->id); }, this);
    QuestClass::OnQuestCompleted.Subscribe([this](const QuestDataSO* q) { seen.push_back("completed " + q->id); },
                                           this);
    QuestClass::OnQuestClaimed.Subscribe([this](const QuestDataSO* q) { seen.push_back("claimed " + q->id); }, this);
  }
  // The events belong to the QuestClass hub and outlive this object, so a subscription left behind
  // would write into a destroyed vector in a later test.
  ~QuestEvents() {
    QuestClass::OnQuestTaken.UnsubscribeOwner(this);
    QuestClass::OnQuestCompleted.UnsubscribeOwner(this);
    QuestClass::OnQuestClaimed.UnsubscribeOwner(this);
  }
};

TEST(QuestChain, FinishingAQuestTakesItsSuccessorInTheSameCallThenClosesItsPanel) {
  Assets a;
  QuestDataSO& first = a.Quest("buy", QUEST_TODO::MANUAL_COMPLETE);
  first.panelToCloseOnCompleted = PANEL_TO_CLOSE::SHOP;
  QuestDataSO& second = a.Quest("hunt", QUEST_TODO::KILL_ANY_DINO, 1, {&first});
  // Created before Game so that the first quest, taken during construction, is recorded too.
  QuestEvents events;
  Game game(a, FreshSaveFile());
  EXPECT_EQ(events.seen, std::vector<std::string>{"taken buy"});
  // Its prerequisite is unfinished, so it exists as a record but has not been taken.
  EXPECT_FALSE(game.Of(second)->isActive);

  // The panel is closed only after every listener of the completion ran.
  QuestClass::OnQuestCompleted.Subscribe([&](const QuestDataSO*) { EXPECT_TRUE(game.canvas->closed.empty()); },
                                         &events);
  QuestClass::ManualCompleteQuest(&first);
  // The lambda above refers to game, which is destroyed before events, so it must not stay
  // subscribed until then. This also removes the recorder's own completion listener, as both share
  // the owner; taken and claimed are still recorded.
  QuestClass::OnQuestCompleted.UnsubscribeOwner(&events);
  // The completion is announced before the successor is taken, and both happen before
  // ManualCompleteQuest returns.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"taken buy", "completed buy", "taken hunt"}));
  EXPECT_TRUE(game.Of(second)->isActive);
  EXPECT_EQ(game.canvas->closed, std::vector<PANEL_TO_CLOSE>{PANEL_TO_CLOSE::SHOP});
  // A completed quest stays in this list until it is claimed, so buy is still at 0 and hunt is
  // appended at 1.
  ASSERT_EQ(game.quests->activeQuests.size(), 2u);
  EXPECT_EQ(game.quests->activeQuests[1], game.Of(second));

  // The successor advances at once from the next kill.
  Expedition::AddKilledDino(&a.raptor);
  EXPECT_TRUE(game.Of(second)->isCompleted);
}

TEST(QuestGoals, EachGoalAdvancesFromTheFactTheGameReports) {
  Assets a;
  QuestDataSO& killAny = a.Quest("kill_any", QUEST_TODO::KILL_ANY_DINO, 2);
  QuestDataSO& killRaptor = a.Quest("kill_raptor", QUEST_TODO::KILL_SPECIFIC_DINO, 1);
  killRaptor.dinoData = &a.raptor;
  QuestDataSO& killTrike = a.Quest("kill_trike", QUEST_TODO::KILL_SPECIFIC_DINO, 1);
  killTrike.dinoData = &a.trike;
  QuestDataSO& captureAny = a.Quest("capture_any", QUEST_TODO::CAPTURE_ANY_DINO, 1);
  QuestDataSO& captureTrike = a.Quest("capture_trike", QUEST_TODO::CAPTURE_SPECIFIC_DINO, 1);
  captureTrike.dinoData = &a.trike;
  QuestDataSO& talk1 = a.Quest("talk_1", QUEST_TODO::DIALOG_COMPLETE);
  talk1.npcTargetToTalk = &a.farmer;
  QuestDataSO& talk2 = a.Quest("talk_2", QUEST_TODO::DIALOG_COMPLETE);
  talk2.npcTargetToTalk = &a.farmer;
  QuestDataSO& goLake = a.Quest("go_lake", QUEST_TODO::GOTO_SCENE);
  goLake.sceneToGo = &a.lake;
  QuestDataSO& goForest = a.Quest("go_forest", QUEST_TODO::GOTO_SCENE);
  goForest.sceneToGo = &a.forest;
  // Each definition has its dino, NPC or scene by now, as the game takes its quests from these
  // assets.
  Game game(a, FreshSaveFile());

  // One raptor counts for two quests: the general one goes to 1 of 2 and the raptor one is done,
  // while the trike quest stays at 0. The trike kill that follows finishes the other two.
  Expedition::AddKilledDino(&a.raptor);
  EXPECT_EQ(game.Of(killAny)->currentProgress, 1);
  EXPECT_TRUE(game.Of(killRaptor)->isCompleted);
  EXPECT_EQ(game.Of(killTrike)->currentProgress, 0);
  Expedition::AddKilledDino(&a.trike);
  EXPECT_TRUE(game.Of(killAny)->isCompleted);
  EXPECT_TRUE(game.Of(killTrike)->isCompleted);

  // The general capture quest accepts the raptor, but the trike quest has to wait for its own
  // species.
  Expedition::AddCapturedDino(&a.raptor);
  EXPECT_TRUE(game.Of(captureAny)->isCompleted);
  EXPECT_FALSE(game.Of(captureTrike)->isCompleted);
  Expedition::AddCapturedDino(&a.trike);
  EXPECT_TRUE(game.Of(captureTrike)->isCompleted);

  // A started dialogue marks the first quest of that NPC; a finished one
  // completes only that first quest.
  QuestClass::AnyDialogStart(&a.farmer);
  EXPECT_TRUE(QuestClass::IsQuestProgressionStartDialog(&talk1));
  EXPECT_FALSE(QuestClass::IsQuestProgressionStartDialog(&talk2));
  QuestClass::AnyDialogFinished(&a.farmer);
  EXPECT_TRUE(game.Of(talk1)->isCompleted);
  EXPECT_FALSE(game.Of(talk2)->isCompleted);

  // The scene loader's arrival completes the quest of that destination only.
  game.scenes->OnSceneChanged.Invoke(&a.forest);
  EXPECT_TRUE(game.Of(goForest)->isCompleted);
  EXPECT_FALSE(game.Of(goLake)->isCompleted);
}

TEST(QuestGoals, ItemQuestsFollowTheHeldCountAndStayCompleted) {
  Assets a;
  QuestDataSO& berries = a.Quest("berries", QUEST_TODO::CHECK_ITEM_HAVE, 3);
  berries.itemData = &a.berries;
  // Created with a shown target, an item goal still counts to its amount.
  berries.forceToShowProgression = true;
  // Differs from the amount of 3 on purpose: if this value were used, the quest would still be
  // open when the bag holds three berries.
  berries.targetToProgress = 10;
  QuestDataSO& stones = a.Quest("stones", QUEST_TODO::CHECK_ITEM_HAVE, 2);
  stones.itemData = &a.stone;
  Game game(a, FreshSaveFile());

  // The progress is the held count, not a sum of pickups: 2, then 1 after a loss, then 3, which
  // reaches the target. Adding up the pickups alone would have reached 4.
  game.bag->AddItem(&a.berries, 2);
  EXPECT_EQ(game.Of(berries)->currentProgress, 2);
  EXPECT_EQ(game.Of(berries)->targetProgress, 3);
  game.bag->DecreaseItem(&a.berries, 1);
  EXPECT_EQ(game.Of(berries)->currentProgress, 1);
  EXPECT_FALSE(game.Of(berries)->isCompleted);
  game.bag->AddItem(&a.berries, 2);
  EXPECT_TRUE(game.Of(berries)->isCompleted);
  // Empties the bag of berries. The finished quest keeps both its completion and its count of 3.
  game.bag->DecreaseItem(&a.berries, 3);
  EXPECT_TRUE(game.Of(berries)->isCompleted);
  EXPECT_EQ(game.Of(berries)->currentProgress, 3);  // completed quests are not measured again
  EXPECT_EQ(game.Of(stones)->currentProgress, 0);
}

TEST(QuestGoals, AQuestTakenWhileTheBagHoldsEnoughCompletesShortlyAfter) {
  Assets a;
  QuestDataSO& gate = a.Quest("gate", QUEST_TODO::MANUAL_COMPLETE);
  QuestDataSO& stones = a.Quest("stones", QUEST_TODO::CHECK_ITEM_HAVE, 2, {&gate});
  stones.itemData = &a.stone;
  Game game(a, FreshSaveFile());
  // The stones arrive while their quest is still locked, so this change cannot advance it.
  game.bag->AddItem(&a.stone, 5);
  QuestClass::ManualCompleteQuest(&gate);
  EXPECT_TRUE(game.Of(stones)->isActive);
  // Taking the quest does not measure the bag within the same call. The check comes a moment
  // later, without the bag having to change again.
  EXPECT_FALSE(game.Of(stones)->isCompleted);
  game.Run(0.25f);
  EXPECT_TRUE(game.Of(stones)->isCompleted);
}

TEST(QuestGoals, HandOversAndManualMilestonesCountOnTheTakenRecordOnly) {
  Assets a;
  QuestDataSO& shovel = a.Quest("shovel", QUEST_TODO::MANUAL_COMPLETE);
  shovel.forceToShowProgression = true;
  shovel.targetToProgress = 3;
  QuestDataSO& gate = a.Quest("gate", QUEST_TODO::MANUAL_COMPLETE);
  QuestDataSO& locked = a.Quest("locked", QUEST_TODO::MANUAL_COMPLETE, 0, {&gate});
  QuestEvents events;
  Game game(a, FreshSaveFile());
  // Has to be non-null before s is used: the lookup gives null for a quest the game does not hold.
  QuestStatus* s = QuestClass::GetActiveQuestStatus(&shovel);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->targetProgress, 3);
  // One hand-over of 5 against a target of 3. The count is not cut to the target, and overshooting
  // must not announce the completion again.
  game.quests->ProgressQuest(&shovel, 5);
  EXPECT_EQ(s->currentProgress, 5);  // past the target, completed once
  EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "completed shovel"), 1);

  // The gate is still open, so this quest was never taken, and a manual completion has to leave it
  // alone.
  QuestClass::ManualCompleteQuest(&locked);
  EXPECT_FALSE(game.Of(locked)->isCompleted);
  EXPECT_FALSE(QuestClass::IsQuestReadyToProgress(&locked));
}

TEST(QuestHub, QueriesAnswerForMissingAndUnknownQuests) {
  Assets a;
  QuestDataSO& held = a.Quest("held", QUEST_TODO::MANUAL_COMPLETE);
  // Made outside Assets, so the game has no record for it although it is a valid definition.
  QuestDataSO stranger;
  stranger.id = stranger.questID = "stranger";
  Game game(a, FreshSaveFile());
  LogCapture log;
  // The cast selects the overload for a single quest; the next line uses the one for a list.
  EXPECT_FALSE(QuestClass::IsQuestAlreadyCompleted(static_cast<const QuestDataSO*>(nullptr)));
  // No prerequisites means all of them are met, so a quest with an empty list is not held back.
  EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(std::vector<eng::AssetRef<QuestDataSO>>{}));
  EXPECT_FALSE(QuestClass::IsQuestAlreadyCompleted(&stranger));
  EXPECT_FALSE(QuestClass::IsQuestActive(&stranger));
  EXPECT_EQ(QuestClass::GetActiveQuestStatus(&stranger), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quest:stranger (QuestDataSO) Tidak Ada di Manager"));

  // Taking a quest the game does not hold warns and takes nothing.
  QuestEvents events;
  // The recorder was created after Game, so the quest taken at the start is not in it, and an
  // empty list shows that this call took nothing.
  QuestClass::AutoTakeQuest(&stranger);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(game.quests->activeQuests.size(), 1u);

  EXPECT_TRUE(QuestClass::IsQuestActive(&held));
  QuestClass::ManualCompleteQuest(&held);
  // Being active ends with completion here, not with the claim, although the record remains in
  // activeQuests until it is claimed.
  EXPECT_FALSE(QuestClass::IsQuestActive(&held));
  EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(&held));
  EXPECT_TRUE(game.quests->IsAnyCompletedQuestNotClaimedYet());
}

// ---- claims and restarts -------------------------------------------------------

TEST(QuestSave, AClaimIsWrittenAtOnceAndCannotBeRepeatedAfterARestart) {
  Assets a;
  QuestDataSO& hunt = a.Quest("hunt", QUEST_TODO::KILL_ANY_DINO, 1);
  QuestDataSO& next = a.Quest("next", QUEST_TODO::KILL_ANY_DINO, 5, {&hunt});
  const auto file = FreshSaveFile();
  {
    Game game(a, file);
    Expedition::AddKilledDino(&a.raptor);  // the progress save opens the throttle window
    ASSERT_TRUE(game.Of(hunt)->isCompleted);
    // While this flag is set an ordinary save would be held back, which makes it the moment to
    // show that a claim is written regardless.
    ASSERT_TRUE(game.save->flagQuestSaving);
    QuestEvents events;
    // The mark is claimed and stored before the reward reaches the wallet.
    game.wallet->OnGoldChanged.Subscribe(
        [&](int) {
          // Runs inside ClaimQuestReward when the gold arrives. If the reward came before the
          // stored mark, a stop between the two would let the same quest be claimed again after a
          // restart.
          EXPECT_TRUE(game.Of(hunt)->isClaimed);
          auto stored = game.store().Load<std::vector<QuestStatus>>(SaveKeys::kAllQuest);
          EXPECT_TRUE(stored[0].isClaimed);
        },
        &events);
    QuestClass::ClaimQuestReward(&hunt);
    // The successor was taken when hunt completed, before this recorder existed, so the claim is
    // the one thing it sees.
    EXPECT_EQ(events.seen, std::vector<std::string>{"claimed hunt"});
    EXPECT_EQ(game.wallet->currentGold, 100);
    // Claiming removes hunt from the active list, and next is what remains.
    EXPECT_EQ(game.quests->activeQuests, std::vector<QuestStatus*>{game.Of(next)});
    game.Step();  // this frame's writes reach the file, then the game is gone
  }
  Game again(a, file);
  again.Run(1.0f);
  EXPECT_TRUE(again.Of(hunt)->isClaimed);
  // Still 100 after the restart, so loading a claimed quest does not pay its reward a second time.
  EXPECT_EQ(again.wallet->currentGold, 100);
  EXPECT_FALSE(again.quests->IsAnyCompletedQuestNotClaimedYet());
  EXPECT_EQ(again.quests->GetAllQuestInTypeThatReadyToTakeToNotClaimedYet(QUEST_TYPE::STORY_MAIN_QUEST),
            std::vector<QuestStatus*>{again.Of(next)});
}

// This run has no owned-dino registry, so a dino prize cannot be handed over.
TEST(QuestClaims, AQuestOrAchievementWhosePrizeCannotBeHandedOverStaysUnclaimed) {
  Assets a;
  RewardData dino;
  dino.rewardType = REWARD_TYPE::DINO;
  dino.dinoReward = &a.raptor;
  dino.amount = 1;
  QuestDataSO& hunt = a.Quest("hunt", QUEST_TODO::KILL_ANY_DINO, 1);
  // The quest and the achievement share the same prize, so one kill completes both and both claims
  // meet the same obstacle.
  hunt.questReward = dino;
  AchievementDataSO& firstKill = a.Achievement("first_kill", ACHIEVEMENT_TODO::KILL_ANY_DINO, 1);
  firstKill.reward = dino;
  Game game(a, FreshSaveFile());
  Expedition::AddKilledDino(&a.raptor);
  ASSERT_TRUE(game.Of(hunt)->isCompleted);
  ASSERT_TRUE(game.Of(firstKill)->isCompleted);

  // Started after the kill, so the count of 2 below comes from the two claims, one message for
  // each.
  LogCapture log;
  QuestClass::ClaimQuestReward(&hunt);
  AchievementClass::Claimed(game.Of(firstKill));
  EXPECT_FALSE(game.Of(hunt)->isClaimed);
  EXPECT_TRUE(game.quests->IsAnyCompletedQuestNotClaimedYet());
  EXPECT_FALSE(game.Of(firstKill)->isClaimed);
  // A refused claim leaves the achievement in the active list, where it can be claimed later.
  EXPECT_TRUE(game.IsActive(firstKill));
  EXPECT_EQ(log.Count("CLAIM REFUSED: NO PLAYER DINO MANAGER"), 2);
}

TEST(QuestSave, AfterALoadTheActiveListHoldsTheFullListsOwnRecords) {
  Assets a;
  QuestDataSO& shovel = a.Quest("shovel", QUEST_TODO::MANUAL_COMPLETE);
  shovel.forceToShowProgression = true;
  shovel.targetToProgress = 2;
  QuestDataSO& hunt = a.Quest("hunt", QUEST_TODO::KILL_ANY_DINO, 3);
  const auto file = FreshSaveFile();
  {
    Game game(a, file);
    Expedition::AddKilledDino(&a.raptor);
    // Run long enough for the progress to reach the file before the game is destroyed.
    game.Run(3.0f);
  }
  Game again(a, file);
  // Checked without running a frame, so both lists are already loaded when the constructor
  // returns.
  ASSERT_EQ(again.quests->activeQuests.size(), 2u);
  // Compares addresses, not contents. If the active list held copies, progress made through one
  // list would not show in the other.
  EXPECT_EQ(again.quests->activeQuests[0], again.Of(shovel));
  EXPECT_EQ(again.quests->activeQuests[1], again.Of(hunt));
  EXPECT_EQ(again.Of(hunt)->currentProgress, 1);
  // Progress through either list is one record's progress.
  again.quests->ProgressQuest(&shovel, 2);
  // The loaded 1 plus two kills makes 3, which completes the quest.
  Expedition::AddKilledDino(&a.raptor);
  Expedition::AddKilledDino(&a.raptor);
  EXPECT_TRUE(again.Of(shovel)->isCompleted);
  EXPECT_TRUE(again.Of(hunt)->isCompleted);
  // The lookup still returns the record after completion, as the quest has not been claimed.
  EXPECT_EQ(QuestClass::GetActiveQuestStatus(&hunt)->currentProgress, 3);
}

TEST(QuestSave, SavedQuestsThatTheGameNoLongerHasAreDroppedWithAWarning) {
  Assets a;
  QuestDataSO& kept = a.Quest("kept", QUEST_TODO::KILL_ANY_DINO, 4);
  const auto file = FreshSaveFile();
  {
    Game game(a, file);
    QuestStatus gone;
    gone.questID = "gone";
    gone.isActive = true;
    // A copy, so the edit goes into the saved lists below and not into the running game.
    QuestStatus keptRecord = *game.Of(kept);
    keptRecord.currentProgress = 2;
    game.store().Save(SaveKeys::kAllQuest, std::vector<QuestStatus>{gone, keptRecord});
    // Holds an unknown quest and the known one twice, so the load has to drop the first and merge
    // the other two into one entry.
    game.store().Save(SaveKeys::kActiveQuest, std::vector<QuestStatus>{gone, keptRecord, keptRecord});
    game.Step();
  }
  // The warning is logged while the game is being constructed, so the capture has to start before
  // it.
  LogCapture log;
  Game again(a, file);
  // The unknown quest is in both saved lists but is reported once.
  EXPECT_EQ(log.Count("Saved quest 'gone' is not in the game any more"), 1);
  EXPECT_EQ(again.quests->activeQuests, std::vector<QuestStatus*>{again.Of(kept)});
  EXPECT_EQ(again.Of(kept)->currentProgress, 2);
  again.Run(1.0f);  // the repairs find nothing without a definition to trip on
  // What would be saved next is clean of the unknown and the duplicate entry, so the warning does
  // not come back at every start.
  EXPECT_EQ(again.quests->GetQuestsToSave().allActiveQuest.size(), 1u);
}

TEST(QuestSave, SavedProgressIsLoadedBeforeTheFirstFrameTakesQuests) {
  Assets a;
  QuestDataSO& first = a.Quest("first", QUEST_TODO::MANUAL_COMPLETE);
  QuestDataSO& second = a.Quest("second", QUEST_TODO::KILL_ANY_DINO, 2, {&first});
  const auto file = FreshSaveFile();
  {
    Game game(a, file);
    QuestClass::ManualCompleteQuest(&first);
    // The claim takes first out of the active list, so only second is expected there after the
    // restart.
    QuestClass::ClaimQuestReward(&first);
    Expedition::AddKilledDino(&a.raptor);
    game.Run(3.0f);
  }
  // Placed between the two games, so it misses what the first one announced and catches what the
  // second one does from construction on.
  QuestEvents events;
  // Sets the quest engine up ahead of the save system. Even in this order the load has to come
  // first, or second would be announced as taken once more.
  Game again(a, file, /*enginesBeforeSave=*/true);
  // Nothing saved as taken is announced again, and the saved progress holds.
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(again.quests->activeQuests, std::vector<QuestStatus*>{again.Of(second)});
  // The one kill before the restart, out of the two that are needed.
  EXPECT_EQ(again.Of(second)->currentProgress, 1);
  EXPECT_TRUE(again.Of(first)->isClaimed);
}

TEST(QuestSave, RepairsCompleteThePrerequisitesOfTakenQuests) {
  Assets a;
  QuestDataSO& first = a.Quest("first", QUEST_TODO::MANUAL_COMPLETE);
  QuestDataSO& second = a.Quest("second", QUEST_TODO::MANUAL_COMPLETE, 0, {&first});
  const auto file = FreshSaveFile();
  {
    Game game(a, file);
    // A save that holds the successor as taken but its prerequisite unfinished.
    QuestStatus f = *game.Of(first);
    QuestStatus s = *game.Of(second);
    s.isActive = true;
    // Both lists get the same contradiction, so neither of them can quietly correct the other
    // during the load.
    game.store().Save(SaveKeys::kAllQuest, std::vector<QuestStatus>{f, s});
    game.store().Save(SaveKeys::kActiveQuest, std::vector<QuestStatus>{f, s});
    game.Step();
  }
  Game again(a, file);
  // The load alone leaves the records as they were saved; the repair comes later, while the game
  // runs.
  EXPECT_FALSE(again.Of(first)->isCompleted);
  again.Run(1.0f);
  EXPECT_TRUE(again.Of(first)->isCompleted);
  // The repair reaches back to prerequisites only: the taken quest itself still has to be finished
  // by the player.
  EXPECT_FALSE(again.Of(second)->isCompleted);
}

}  // namespace
