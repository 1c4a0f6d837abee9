// Achievements through their hub: counters per fact, activation by
// prerequisites, measuring, claims that complete and unlock others, and the
// saved state across a restart on a real store file.
#include <gtest/gtest.h>

#include "core/save/SaveKeys.h"
#include "creatures/Expedition.h"
#include "economy/RewardClass.h"
#include "quests/AchievementClass.h"
#include "tests/quests/QuestKit.h"

using namespace quest_test;

namespace {

TEST(AchievementCounters, EachFactCountsInItsTotalsAndOnlyItsOwnSpecies) {
  Assets a;
  AchievementDataSO& killTrike = a.Achievement("kill_trike", ACHIEVEMENT_TODO::KILL_SPECIFIC_DINO, 1);
  killTrike.dinoData = &a.trike;
  AchievementDataSO& killAny = a.Achievement("kill_any", ACHIEVEMENT_TODO::KILL_ANY_DINO, 10);
  Game game(a, FreshSaveFile());
  AchievementManager* m = game.achievements;

  Expedition::AddKilledDino(&a.raptor);
  EXPECT_EQ(m->allDinoKilled, 1);
  EXPECT_EQ(m->GetDinoAchievementStatus(&a.raptor).killedAmount, 1);
  EXPECT_EQ(game.Of(killTrike)->currentProgress, 0);
  EXPECT_EQ(game.Of(killAny)->currentProgress, 1);

  m->AddDinoKilled(&a.raptor, 3);  // the total takes the amount, the species one kill
  EXPECT_EQ(m->allDinoKilled, 4);
  EXPECT_EQ(m->GetDinoAchievementStatus(&a.raptor).killedAmount, 2);
  AchievementClass::OnDinoBuy(&a.trike);
  AchievementClass::OnDinoButch(&a.trike);
  m->AddDinoBuy(&a.trike, 2);
  EXPECT_EQ(m->dinoBuyTotal, 3);
  EXPECT_EQ(m->GetDinoAchievementStatus(&a.trike).buyTotalAmount, 3);
  EXPECT_EQ(m->butchDinoTotal, 1);

  RewardClass::GetReward(Gold(500));
  EXPECT_EQ(m->earnGoldTotal, 500);
  AchievementClass::OnCurrencyEarn({CURRENCY_TYPE::PLAYER_POIN, 40});
  EXPECT_EQ(m->earnGoldTotal, 500);
  EXPECT_EQ(m->earnDiamondTotal, 0);

  AchievementClass::OnItemCollected(&a.berries, 4);
  ItemData stranger;
  AchievementClass::OnItemCollected(&stranger, 4);  // no counter: adds nothing
  EXPECT_EQ(m->GetItemAchievementStatus(&a.berries).collectedAmount, 4);
}

TEST(AchievementGoals, EveryGoalMeasuresItsOwnValue) {
  Assets a;
  struct Case {
    ACHIEVEMENT_TODO todo;
    int expected;
  };
  const Case cases[] = {
      {ACHIEVEMENT_TODO::KILL_ANY_DINO, 2},        {ACHIEVEMENT_TODO::KILL_SPECIFIC_DINO, 1},
      {ACHIEVEMENT_TODO::CAPTURE_ANY_DINO, 1},     {ACHIEVEMENT_TODO::CAPTURE_SPECIFIC_DINO, 1},
      {ACHIEVEMENT_TODO::PLAYER_LEVELUP, 3},       {ACHIEVEMENT_TODO::SLINGSHOT_LEVELUP, 2},
      {ACHIEVEMENT_TODO::LASSSO_LEVELUP, 1},       {ACHIEVEMENT_TODO::UNLOCK_KANDANG_TOTAL, 4},
      {ACHIEVEMENT_TODO::UNLOCK_FARM_TOTAL, 5},    {ACHIEVEMENT_TODO::BUY_DINO_TOTAL, 1},
      {ACHIEVEMENT_TODO::EARN_GOLD_TOTAL, 70},     {ACHIEVEMENT_TODO::EARN_DIAMOND_TOTAL, 9},
      {ACHIEVEMENT_TODO::COLLECT_ITEMS_TOTAL, 6},  {ACHIEVEMENT_TODO::BUTCH_DINO_TOTAL, 2},
  };
  for (const Case& c : cases) {
    AchievementDataSO& d = a.Achievement("goal_" + std::to_string(static_cast<int>(c.todo)), c.todo, 1000);
    d.dinoData = &a.raptor;
    d.itemData = &a.stone;
  }
  Game game(a, FreshSaveFile());
  // The game's own counts come back afterwards for the tests that follow.
  const auto shelterCount = AchievementManager::unlockedShelterAmount;
  const auto farmCount = AchievementManager::unlockedFarmAmount;
  AchievementManager::unlockedShelterAmount = [] { return 4; };
  AchievementManager::unlockedFarmAmount = [] { return 5; };
  Expedition::AddKilledDino(&a.raptor);
  Expedition::AddKilledDino(&a.trike);
  Expedition::AddCapturedDino(&a.raptor);
  game.progress->playerLevel = 3;
  game.data->slingshotLevel = 2;
  game.data->lassoLevel = 1;
  AchievementClass::OnDinoBuy(&a.trike);
  AchievementClass::OnDinoButch(&a.raptor);
  AchievementClass::OnDinoButch(&a.raptor);
  AchievementClass::OnCurrencyEarn({CURRENCY_TYPE::GOLD, 70});
  AchievementClass::OnCurrencyEarn({CURRENCY_TYPE::DIAMOND, 9});
  AchievementClass::OnItemCollected(&a.stone, 6);
  AchievementClass::OnPlayerLevelUp(3);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(EnumNames<ACHIEVEMENT_TODO>::names()[static_cast<int>(cases[i].todo)]);
    EXPECT_EQ(game.Of(a.achievements[i])->currentProgress, cases[i].expected);
  }
  AchievementManager::unlockedShelterAmount = shelterCount;
  AchievementManager::unlockedFarmAmount = farmCount;
}

TEST(AchievementClaims, AClaimActivatesSuccessorsAndItsRewardCanCompleteOthers) {
  Assets a;
  AchievementDataSO& firstKill = a.Achievement("first_kill", ACHIEVEMENT_TODO::KILL_ANY_DINO, 1);
  firstKill.reward = Gold(1000);
  AchievementDataSO& rich = a.Achievement("rich", ACHIEVEMENT_TODO::EARN_GOLD_TOTAL, 1000);
  AchievementDataSO& hunter = a.Achievement("hunter", ACHIEVEMENT_TODO::KILL_ANY_DINO, 1, {&firstKill});
  AchievementDataSO& richer = a.Achievement("richer", ACHIEVEMENT_TODO::EARN_GOLD_TOTAL, 1000, {&rich});
  Game game(a, FreshSaveFile());
  std::vector<std::string> completed;
  AchievementClass::OnAchievementCompleted.Subscribe(
      [&](AchievementStatus* s) { completed.push_back(s->achivementID); }, &completed);

  Expedition::AddKilledDino(&a.raptor);
  EXPECT_EQ(completed, std::vector<std::string>{"first_kill"});
  // A completed prerequisite does not activate its successor by itself.
  EXPECT_FALSE(game.IsActive(hunter));

  AchievementClass::Claimed(game.Of(firstKill));
  // Inside the claim: the reward's gold completed "rich", and the newly
  // active "hunter" was measured from the kill counted earlier (inside the
  // walk that the completion of "rich" started).
  EXPECT_EQ(completed, (std::vector<std::string>{"first_kill", "hunter", "rich"}));
  EXPECT_TRUE(game.Of(firstKill)->isClaimed);
  EXPECT_FALSE(game.IsActive(firstKill));
  EXPECT_FALSE(game.IsActive(richer));  // "rich" is completed but nothing was claimed since

  AchievementClass::Claimed(game.Of(rich));
  EXPECT_TRUE(game.IsActive(richer));
  EXPECT_TRUE(game.Of(richer)->isCompleted);  // the gold earned so far counts at once
  AchievementClass::OnAchievementCompleted.UnsubscribeOwner(&completed);
}

TEST(AchievementSave, AClaimSurvivesARestartAndTheRecordsLinkByTheirOwnIds) {
  Assets a;
  AchievementDataSO& firstKill = a.Achievement("first_kill", ACHIEVEMENT_TODO::KILL_ANY_DINO, 1);
  AchievementDataSO& hunter = a.Achievement("hunter", ACHIEVEMENT_TODO::KILL_ANY_DINO, 3, {&firstKill});
  const auto file = FreshSaveFile();
  {
    Game game(a, file);
    Expedition::AddKilledDino(&a.raptor);  // the progress save opens the throttle window
    ASSERT_TRUE(game.save->flagAchievementSaving);
    AchievementClass::Claimed(game.Of(firstKill));
    EXPECT_EQ(game.wallet->currentGold, 10);
    game.Step();  // this frame's writes reach the file, then the game is gone
  }
  {
    Game again(a, file);
    again.Run(1.0f);
    EXPECT_TRUE(again.Of(firstKill)->isClaimed);
    EXPECT_EQ(again.wallet->currentGold, 10);
    ASSERT_EQ(again.achievements->activeAchievementStatus.size(), 1u);
    EXPECT_EQ(again.achievements->activeAchievementStatus[0], again.Of(hunter));
    EXPECT_EQ(again.Of(hunter)->achievementData.get(), &hunter);
    EXPECT_EQ(again.Of(hunter)->currentProgress, 1);
    // A saved record the game no longer has is dropped with a warning.
    AchievementStatus gone;
    gone.achivementID = "gone";
    auto all = again.store().Load<std::vector<AchievementStatus>>(SaveKeys::kAllAchievementStatus);
    all.push_back(gone);
    again.store().Save(SaveKeys::kAllAchievementStatus, all);
    again.store().Save(SaveKeys::kActiveAchievementStatus, std::vector<AchievementStatus>{gone});
    again.Step();
  }
  LogCapture log;
  Game third(a, file);
  EXPECT_EQ(log.Count("Saved achievement 'gone' is not in the game any more"), 1);
  third.Run(1.0f);
  EXPECT_TRUE(third.achievements->activeAchievementStatus.empty());
  EXPECT_EQ(third.achievements->allAchievementStatus.size(), 2u);
  EXPECT_TRUE(third.Of(firstKill)->isClaimed);
}

TEST(AchievementSave, SavedStateIsLoadedBeforeTheFirstFrameActivatesAchievements) {
  Assets a;
  AchievementDataSO& firstKill = a.Achievement("first_kill", ACHIEVEMENT_TODO::KILL_ANY_DINO, 1);
  const auto file = FreshSaveFile();
  {
    Game game(a, file);
    Expedition::AddKilledDino(&a.raptor);
    game.Run(4.0f);
  }
  // An update brings an achievement the save has never seen; activated
  // before the load, the loaded active list would leave it out for good.
  AchievementDataSO& added = a.Achievement("added", ACHIEVEMENT_TODO::KILL_ANY_DINO, 5);
  Game again(a, file, /*enginesBeforeSave=*/true);
  again.Run(1.0f);
  EXPECT_EQ(again.achievements->activeAchievementStatus,
            (std::vector<AchievementStatus*>{again.Of(firstKill), again.Of(added)}));
  EXPECT_EQ(again.Of(added)->currentProgress, 1);
}

}  // namespace
