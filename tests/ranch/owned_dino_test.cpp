// The owned-dino record: experience and levels, evolution readiness, the
// hunger and health floors and caps with their events.
#include <gtest/gtest.h>

#include "tests/ranch/RanchWorld.h"

using namespace eng;

namespace {

// Drives single dinos through their own methods and reads back the fields they change and the
// events they raise. SetUp builds a fresh world for each test on species that already carry the
// evolution link, and dinos enter it through w->Add, at level 1 with the base health and hunger of
// their species. Tests that watch events subscribe before they act, because they compare the full
// count or list of what was raised.
struct OwnedDinoTest : ::testing::Test {
  std::filesystem::path dir = FreshSaveDir("owned");
  SpeciesSet species;
  DinoDataSO* raptor = species.Add("raptor", 100, 50);
  DinoDataSO* trike = species.Add("trike", 100, 80);
  DinoDataSO* bigTrike = species.Add("big_trike", 300, 120);
  std::unique_ptr<RanchWorld> w;

  void SetUp() override {
    trike->evolutionDino = AssetRef<DinoDataSO>(bigTrike);
    trike->levelReadyToEvo = 5;
    Random::SetSource(std::make_shared<SeededRandomSource>(7));
    w = std::make_unique<RanchWorld>(dir, species);
    w->Step();
  }
  // The world works on files in this folder, so it has to be gone before the folder is deleted.
  // The species it points to are fixture members and outlive it.
  void TearDown() override {
    w.reset();
    std::filesystem::remove_all(dir);
  }
};

TEST_F(OwnedDinoTest, ExperienceCarriesOverLevelsAndMaximaFollowTheLevel) {
  OwnedDinoPtr d = w->Add(raptor);
  int levelUps = 0;
  d->OnLevelUp.Subscribe([&] { ++levelUps; });
  d->currentHealth = 60;  // level-ups leave the current values alone
  // 400 pays 100 for level 1 and 264 for level 2, which leaves 36 towards the 466 of level 3.
  // Maximum health becomes 0.7 x 3 x 100 = 210, while maximum hunger does not grow with the level.
  d->AddExp(400);
  EXPECT_EQ(d->level, 3);
  EXPECT_EQ(d->currentExp, 36);
  EXPECT_EQ(d->maxExp, 466);
  EXPECT_EQ(d->maxHealth, 210);
  EXPECT_EQ(d->currentHealth, 60);
  EXPECT_FLOAT_EQ(d->maxHunger, 50);
  EXPECT_EQ(levelUps, 2);

  // Experience and health per level with the species defaults (1.4 and 0.7).
  const int expTable[][2] = {{1, 100}, {2, 264}, {3, 466}, {4, 696}, {5, 952}, {6, 1229}, {7, 1525}};
  for (auto [level, exp] : expTable) EXPECT_EQ(d->CalculateExpForLevel(level), exp) << "level " << level;
  EXPECT_EQ(d->CalculateMaxHealthForLevel(2), 140);
  EXPECT_EQ(d->CalculateMaxHealthForLevel(3), 210);
}

TEST_F(OwnedDinoTest, LevelCapAndEvolutionReadinessStopTheLevels) {
  OwnedDinoPtr capped = w->Add(raptor);
  capped->SetLevelForce(10);  // the database's cap
  // At the cap the surplus is dropped and experience rests one point below the maximum, so the bar
  // never completes a level.
  capped->AddExp(1000000);
  EXPECT_EQ(capped->level, 10);
  EXPECT_EQ(capped->currentExp, capped->maxExp - 1);

  OwnedDinoPtr evolving = w->Add(trike);
  int ready = 0;
  evolving->OnReadyToEvolution.Subscribe([&] { ++ready; });
  evolving->AddExp(100 + 264 + 466);  // to level 4
  EXPECT_EQ(evolving->level, 4);
  EXPECT_FALSE(evolving->isReadyToEvolution);
  // The first grant was spent to the last point, so exactly 696 more reaches level 5, the species'
  // levelReadyToEvo. From there levels stop as at the cap, and later experience does not raise the
  // event again.
  evolving->AddExp(696);
  EXPECT_EQ(evolving->level, 5);
  EXPECT_TRUE(evolving->isReadyToEvolution);
  evolving->AddExp(100000);
  EXPECT_EQ(evolving->level, 5);
  EXPECT_EQ(evolving->currentExp, evolving->maxExp - 1);
  EXPECT_EQ(ready, 1);

  // A species without an evolution clears the flag at its next check.
  capped->isReadyToEvolution = true;
  capped->CheckLevelExceedEvolution();
  EXPECT_FALSE(capped->isReadyToEvolution);
}

TEST_F(OwnedDinoTest, HungerAndHealthStayInRangeAndAlwaysReport) {
  OwnedDinoPtr d = w->Add(raptor);
  std::vector<std::pair<float, float>> hunger;
  std::vector<std::pair<int, int>> health;
  d->OnHungerChanged.Subscribe([&](float c, float m) { hunger.push_back({c, m}); });
  d->OnHealthChanged.Subscribe([&](int c, int m) { health.push_back({c, m}); });

  // 50 - 80 stops at 0, 0 + 20 gives 20, and 20 + 500 stops at 50. Events carry the clamped value,
  // not the requested one.
  d->DecreaseHungerDino(80);
  d->AddHungerDino(20);
  d->AddHungerDino(500);
  EXPECT_EQ(hunger, (std::vector<std::pair<float, float>>{{0, 50}, {20, 50}, {50, 50}}));

  d->TakeDamageHealth(250);
  d->HealthRecover(30);
  d->AddHealthDino(500);  // silent
  d->SetHealth(-5, 100);
  EXPECT_EQ(health, (std::vector<std::pair<int, int>>{{0, 100}, {30, 100}, {0, 100}}));
  EXPECT_EQ(d->currentHealth, 0);
}

TEST_F(OwnedDinoTest, ExplorationReadinessNeedsHalfHungerAndAFreeDino) {
  OwnedDinoPtr d = w->Add(raptor);  // 50 of 50
  EXPECT_TRUE(d->IsReadyForExploration());
  d->currentHunger = 25;  // exactly half is not enough
  EXPECT_FALSE(d->IsHungerEnoughForExploration());
  d->currentHunger = 26;
  // Being in a pen blocks exploration even with enough hunger: the hunger check looks at the meter
  // alone, the readiness check also at where the dino is.
  d->SetToShelter();
  EXPECT_TRUE(d->IsHungerEnoughForExploration());
  EXPECT_FALSE(d->IsReadyForExploration());
  EXPECT_FALSE(d->IsAbleToIndexInExpedition());
}

}  // namespace
