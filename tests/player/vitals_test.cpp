// Energy, hunger and experience: caps, the hunger tick and starvation, the
// level curve, surplus carried over several levels, and a bad saved
// requirement.
#include <gtest/gtest.h>

#include "creatures/Expedition.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

// Members are built in declaration order, and game is given both assets and file, so it has to
// stay last. Each test gets a fixture of its own and so a fresh save file.
struct Vitals : ::testing::Test {
  Assets assets;
  std::filesystem::path file = FreshSaveFile();
  Game game{assets, file};
};

TEST_F(Vitals, ExperienceNeededForLevelsOneToTen) {
  // The table equals 100 times the level to the power 1.5, rounded to the nearest whole: level 2
  // gives 282.8 and so 283, level 4 gives exactly 800.
  const int expected[] = {100, 283, 520, 800, 1118, 1470, 1852, 2263, 2700, 3162};
  for (int level = 1; level <= 10; ++level)
    EXPECT_EQ(game.progress->CalculateExpForLevel(level), expected[level - 1]) << level;
}

TEST_F(Vitals, SurplusCarriesOverSeveralLevelsWithOneExpEvent) {
  PlayerProgressionManager* p = game.progress;
  p->playerLevel = 1;
  p->playerCurrentExp = 90;
  p->playerMaxExp = 100;
  int levelUps = 0, expAdded = 0;
  p->OnLevelUp.Subscribe([&] {
    ++levelUps;
    game.log.calls.push_back("level up");
  });
  game.wallet->OnPlayerPoinChanged.Subscribe([&](int v) { game.log.calls.push_back("pp " + std::to_string(v)); });
  // Drops what was logged earlier, so the comparison below covers just the AddExp call.
  game.log.calls.clear();
  p->OnExpAdded.Subscribe([&] { ++expAdded; });
  LogCapture capture;
  // 90 + 300 = 390. Level 1 takes 100 and leaves 290, level 2 takes 283 and leaves 7, and 7 is
  // short of the 520 that level 3 asks for.
  p->AddExp(300);
  EXPECT_EQ(p->playerLevel, 3);
  EXPECT_EQ(p->playerCurrentExp, 7);
  EXPECT_EQ(p->playerMaxExp, 520);
  EXPECT_EQ(levelUps, 2);
  EXPECT_EQ(expAdded, 1);
  EXPECT_EQ(game.wallet->currentPlayerPoin, 2);
  // Each level: its event, its point, its achievement report, in that order.
  EXPECT_EQ(game.log.calls,
            (std::vector<std::string>{"level up", "pp 1", "player level 2", "level up", "pp 2", "player level 3"}));
  // Two levels in one call still make a single save.
  EXPECT_EQ(capture.Count("SAVE Player Progress"), 1);
}

TEST_F(Vitals, ALoadedRequirementOfZeroIsRecomputedFromTheLevel) {
  for (int bad : {0, -40}) {
    game.progress->Load(4, 10, bad);
    EXPECT_EQ(game.progress->playerMaxExp, 800) << bad;
    // 10 + 5 = 15 stays under the recomputed 800, so the level must not move.
    game.progress->AddExp(5);  // must return
    EXPECT_EQ(game.progress->playerLevel, 4);
    EXPECT_EQ(game.progress->playerCurrentExp, 15);
  }
}

// A loaded meter lies between empty and its maximum; a maximum that can't
// be one keeps the meter's own.
TEST_F(Vitals, ALoadedHungerLiesBetweenEmptyAndItsMaximum) {
  struct Row {
    float current, max;
    float expectCurrent, expectMax;
  };
  // A current value above the maximum is cut to it and one below zero becomes 0. A maximum of -1
  // is refused, so the 10 set before the load stays and cuts 20 to 10. The last row shows that
  // large values under a valid maximum pass unchanged.
  const Row rows[] = {
      {40, 90, 40, 90}, {3e9f, 90, 90, 90}, {-5, 90, 0, 90}, {20, -1, 10, 10}, {5e9f, 3e38f, 5e9f, 3e38f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.current) + " of " + std::to_string(r.max));
    // Set again for each row, because the row with the refused maximum falls back on what the
    // meter held before.
    game.hunger->maxHunger = 10;
    game.hunger->currentHunger = 10;
    game.hunger->Load(r.current, r.max);
    EXPECT_FLOAT_EQ(game.hunger->currentHunger, r.expectCurrent);
    EXPECT_FLOAT_EQ(game.hunger->maxHunger, r.expectMax);
  }
}

TEST_F(Vitals, KillsCapturesAndQuestsGiveExperience) {
  DinoDataSO raptor;
  QuestDataSO quest;
  quest.expEarnedWhenCompleted = 40;
  // A high requirement keeps the running sum from being spent on a level: 100 for the kill, 150
  // more for the capture, 40 more for the quest.
  game.progress->playerMaxExp = 10000;
  Expedition::AddKilledDino(&raptor);
  EXPECT_EQ(game.progress->playerCurrentExp, 100);
  Expedition::AddCapturedDino(&raptor);
  EXPECT_EQ(game.progress->playerCurrentExp, 250);
  QuestClass::OnQuestCompleted.Invoke(&quest);
  EXPECT_EQ(game.progress->playerCurrentExp, 290);
}

TEST_F(Vitals, EnergyIsCappedAndEveryChangeIsAnnounced) {
  std::vector<int> seen;
  game.energy->OnEnergyChanged.Subscribe([&](int v) { seen.push_back(v); });
  // Written straight to the field, so it is not announced. The listener then gets the value after
  // the cap, 10 rather than 18, and 7 after the decrease.
  game.energy->currentEnergy = 8;
  game.energy->AddEnergy(10);
  game.energy->DecreaseEnergy(3);
  EXPECT_EQ(seen, (std::vector<int>{10, 7}));
}

TEST_F(Vitals, HungerTicksEmptiesOnTheTickAfterZeroAndStarves) {
  PlayerHungerManager* h = game.hunger;
  h->currentHunger = 1;
  h->hungerDecreasePerSecond = 1;
  h->hungerEmptyDamagePerSecond = 2.5f;
  // This tick takes the last point, 1 - 1 = 0, but does no damage yet. The next tick finds the
  // meter at zero, sets the flag and starts to hurt.
  h->DecreaseHungerPerSecond();
  EXPECT_EQ(h->currentHunger, 0);
  EXPECT_FALSE(h->isHungerEmpty);
  EXPECT_EQ(game.health->currentHealth, 100);
  h->DecreaseHungerPerSecond();
  EXPECT_TRUE(h->isHungerEmpty);
  EXPECT_EQ(game.health->currentHealth, 98);  // the whole part of 2.5

  // The whole part of 0.7 is 0. Fractions are not carried over either: the 0.5 left from the tick
  // before would make 1.2 and cost a point.
  h->hungerEmptyDamagePerSecond = 0.7f;
  h->DecreaseHungerPerSecond();
  EXPECT_EQ(game.health->currentHealth, 98);

  // Even a tenth of a point ends the empty state.
  h->AddHunger(0.1f);
  EXPECT_FALSE(h->isHungerEmpty);
  // With a maximum of 10 the meter already counts as full at 9.5, but not at 9.4.
  h->currentHunger = 9.5f;
  EXPECT_TRUE(h->IsHungerFull());
  h->currentHunger = 9.4f;
  EXPECT_FALSE(h->IsHungerFull());
  h->AddHunger(50);
  EXPECT_EQ(h->currentHunger, 10);
}

}  // namespace
