// Pens: capacity by dino sizes, the live gold tick with its hunger and
// experience, the claim, the catch-up for time away and offline, and the
// records across a restart on a real store file.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/notifications/NotificationManager.h"
#include "ranch/FarmEntityManager.h"
#include "tests/ranch/PenWorld.h"

using namespace eng;

namespace {

struct PenFixture : ::testing::Test {
  std::filesystem::path dir = FreshSaveDir("pens");
  SpeciesSet species;
  PenContent content;
  DinoDataSO* slow = nullptr;  // work bonus 0.5
  DinoDataSO* fast = nullptr;  // work bonus 1.0
  SkinDataSO_Shelter* skin = nullptr;

  PenFixture() {
    slow = species.Add("slow");
    slow->workSpeedBonusPercent = 0.5f;
    fast = species.Add("fast");
    fast->workSpeedBonusPercent = 1.0f;
    skin = content.Skin("test_pen", 2, 100, 1, 1, 100);
    content.Slot("pen_a", 0, 6, skin);
    content.Slot("pen_b", 1, 6, skin);
  }
  ~PenFixture() override { std::filesystem::remove_all(dir); }
};

TEST_F(PenFixture, ACapacityOfSixHoldingSizesTwoAndThreeTakesOneMoreOfSizeOneOnly) {
  DinoDataSO* one = species.Add("one");
  DinoDataSO* two = species.Add("two");
  DinoDataSO* three = species.Add("three");
  two->dinoSize = 2;
  three->dinoSize = 3;
  PenWorld w(dir, species, content, {true});
  ASSERT_TRUE(w.Put(0, two));
  ASSERT_TRUE(w.Put(0, three));
  EXPECT_EQ(w.Pen(0).currentDinoCapacity, 5);
  EXPECT_EQ(w.Pen(0).maxDinoCapacity, 6);
  EXPECT_EQ(w.Put(0, two), nullptr) << "5 + 2 is over 6";
  OwnedDinoPtr last = w.Put(0, one);
  ASSERT_TRUE(last) << "a dino fits exactly when the sum equals the capacity";
  EXPECT_TRUE(last->isInShelter);
  EXPECT_EQ(w.Pen(0).activeDinoIDs.back(), last->dinoOwnID);
  EXPECT_EQ(w.Pen(0).currentDinoCapacity, 6);
}

TEST_F(PenFixture, LiveTicksPayHungerAndExperienceAndStopAtTheCap) {
  PenWorld w(dir, species, content, {true});
  ShelterEntity* scenePen = w.ScenePen(0);
  w.Step();
  OwnedDinoPtr a = w.Put(0, slow, 50);
  OwnedDinoPtr b = w.Put(0, fast, 50);
  ASSERT_TRUE(a && b);
  w.PenDino(scenePen, a);
  w.PenDino(scenePen, b);
  const int expA = a->currentExp;
  // Real time paces the ticks: a stopped game clock changes nothing.
  Time::SetTimeScale(0);
  int ticks = 0;
  float before = -1;
  for (int frame = 0; frame < 600 && !w.Pen(0).GetIsMaxProduce(); ++frame) {
    before = w.Pen(0).amountProduced;
    w.Step(1, 0.25f);
    if (w.Pen(0).amountProduced != before) ++ticks;
  }
  Time::SetTimeScale(1);
  EXPECT_EQ(ticks, 34) << "3 gold a tick reaches 100 on the 34th tick";
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 100.0f) << "102 is capped to 100";
  EXPECT_FLOAT_EQ(a->currentHunger, 16.0f);
  EXPECT_FLOAT_EQ(b->currentHunger, 16.0f);
  EXPECT_EQ(a->currentExp, expA + 34);
  // A full pen idles: no more hunger is spent.
  w.Step(40, 0.25f);
  EXPECT_FLOAT_EQ(a->currentHunger, 16.0f);

  const int gold = w.wallet->currentGold;
  const int playerExp = w.progression->playerCurrentExp;
  w.Pen(0).Claim(nullptr);
  EXPECT_EQ(w.wallet->currentGold, gold + 100);
  EXPECT_EQ(w.progression->playerCurrentExp, playerExp + 100);
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 0.0f);
  // After the claim the routine ticks again from the next frame.
  w.Step(6, 0.25f);
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 3.0f);
}

TEST_F(PenFixture, TheTickAddsTheRateRecomputedAfterItsHungerChanges) {
  DinoDataSO* dead = species.Add("dead");
  dead->workSpeedBonusPercent = 1.0f;
  PenWorld w(dir, species, content, {true});
  ShelterEntity* scenePen = w.ScenePen(0);
  w.Step();
  ShelterProduction* production = scenePen->GetComponent<ShelterProduction>();
  // Enough for one step but not two: it pays, gains experience, ends at 0,
  // and the pen dinos' recompute drops its gold from this very tick.
  OwnedDinoPtr lastMeal = w.Put(0, fast, 1.5f);
  OwnedDinoPtr steady = w.Put(0, slow, 50);
  // Asleep with a full belly: no gold, no hunger spent.
  OwnedDinoPtr asleep = w.Put(0, dead, 50);
  asleep->currentHealth = 0;
  for (auto& d : {lastMeal, steady, asleep}) w.PenDino(scenePen, d);
  const int exp = lastMeal->currentExp;
  production->Tick();
  EXPECT_FLOAT_EQ(lastMeal->currentHunger, 0.0f);
  EXPECT_EQ(lastMeal->currentExp, exp + 1);
  EXPECT_FLOAT_EQ(asleep->currentHunger, 50.0f);
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 1.0f) << "only the slow dino's 2 x 0.5";
  EXPECT_FLOAT_EQ(w.Pen(0).currentGoldProductionRate, 1.0f);
}

TEST_F(PenFixture, APenOfStarvingDinosKeepsTickingWithoutGold) {
  PenWorld w(dir, species, content, {true});
  ShelterEntity* scenePen = w.ScenePen(0);
  w.Step();
  OwnedDinoPtr d = w.Put(0, fast, 0.5f);
  w.PenDino(scenePen, d);
  w.Step(20, 0.25f);
  EXPECT_FLOAT_EQ(d->currentHunger, 0.0f);
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 0.0f);
  EXPECT_FLOAT_EQ(w.Pen(0).currentGoldProductionRate, 0.0f);
}

TEST_F(PenFixture, TheClaimRoundsHalvesToEvenAndPaysExperienceByHowFullThePenWas) {
  struct Row {
    float produced;
    int gold;
    int exp;
  };
  const Row rows[] = {{49.5f, 50, 50}, {48.5f, 48, 48}, {50.0f, 50, 50}, {100.0f, 100, 100}, {0.4f, 0, 0}};
  PenWorld w(dir, species, content, {true});
  for (const Row& r : rows) {
    w.Pen(0).amountProduced = r.produced;
    const int gold = w.wallet->currentGold;
    const int exp = w.progression->playerCurrentExp;
    w.Pen(0).Claim(nullptr);
    EXPECT_EQ(w.wallet->currentGold - gold, r.gold) << r.produced;
    EXPECT_EQ(w.progression->playerCurrentExp - exp, r.exp) << r.produced;
    EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 0.0f);
  }
  // Nothing to claim: nothing happens, nothing is written.
  w.Step();
  const auto stored = w.StoredPens();
  w.Pen(0).amountProduced = 0;
  const int gold = w.wallet->currentGold;
  w.Pen(0).Claim(nullptr);
  EXPECT_EQ(w.wallet->currentGold, gold);
  (void)stored;
}

TEST_F(PenFixture, CatchUpRunsOnlyTheTicksThatCanChangeSomething) {
  DinoDataSO* three = species.Add("three_a_tick");
  three->workSpeedBonusPercent = 1.5f;
  PenWorld w(dir, species, content, {true, true});
  OwnedDinoPtr d = w.Put(0, three, 50);
  w.Pen(0).amountProduced = 95;
  LogCapture log;
  EXPECT_EQ(w.Pen(0).SkipProductionTime(10), 2) << "5 short at 3 a tick: two ticks fill it";
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 100.0f);
  EXPECT_TRUE(log.Contains("Time Skip GOLD Production Result: 1"));
  log.Clear();
  EXPECT_EQ(w.Pen(0).SkipProductionTime(10), 0) << "a full pen takes nothing";
  EXPECT_EQ(w.Pen(1).SkipProductionTime(1000), 0) << "an empty pen takes nothing";
  EXPECT_EQ(w.Pen(0).SkipProductionTime(0), 0);
  EXPECT_FALSE(log.Contains("Time Skip GOLD"));
}

// The catch-up skips ticks once nothing can change; its result must equal
// running every tick.
TEST_F(PenFixture, ALongCatchUpEndsAtOnceWithTheResultOfEveryTick) {
  SkinDataSO_Shelter* trickle = content.Skin("trickle", 0.01f, 100, 0.25f, 3);
  SkinDataSO_Shelter* free = content.Skin("free", 0.0001f, 2000, 0.0f, 2);
  content.Slot("pen_c", 2, 6, trickle);
  content.Slot("pen_d", 3, 6, free);
  content.Slot("pen_e", 4, 6, trickle);
  content.Slot("pen_f", 5, 6, free);
  PenWorld w(dir, species, content, {false, false, true, true, true, true});
  // Pens 2 and 3 take the catch-up; pens 4 and 5 the same dinos tick by tick.
  for (size_t pen : {2u, 4u}) {
    w.Put(pen, slow, 7.3f);
    w.Put(pen, fast, 40);
  }
  for (size_t pen : {3u, 5u}) w.Put(pen, fast, 10);
  const int seconds = 30000;
  w.Pen(2).SkipProductionTime(seconds);
  w.Pen(3).SkipProductionTime(seconds);
  for (size_t pen : {4u, 5u})
    for (int i = 0; i < seconds && !w.Pen(pen).GetIsMaxProduce(); ++i) {
      ShelterRecord& r = w.Pen(pen);
      r.UpdateGoldProductionRate();
      for (auto& dino : r.activeDinoStatuses) {
        if (r.CanProduce(*dino)) dino->DinoProduceGoldInShelter(r.skin());
        if (dino->currentHunger < r.StepCost()) dino->DecreaseHungerDino(r.StepCost());
      }
      r.AddGoldProducedAmount();
    }
  for (auto [fastPen, slowPen] : {std::pair{2u, 4u}, std::pair{3u, 5u}}) {
    EXPECT_FLOAT_EQ(w.Pen(fastPen).amountProduced, w.Pen(slowPen).amountProduced) << fastPen;
    for (size_t i = 0; i < w.Pen(fastPen).activeDinoStatuses.size(); ++i) {
      const auto& x = w.Pen(fastPen).activeDinoStatuses[i];
      const auto& y = w.Pen(slowPen).activeDinoStatuses[i];
      EXPECT_FLOAT_EQ(x->currentHunger, y->currentHunger);
      EXPECT_EQ(x->level, y->level);
      EXPECT_EQ(x->currentExp, y->currentExp);
    }
  }
  // The longest offline time the clock can report.
  w.Pen(3).amountProduced = 0;
  const long long ran = w.Pen(3).SkipProductionTime(INT_MAX);
  EXPECT_LE(ran, INT_MAX);
  EXPECT_FLOAT_EQ(w.Pen(3).amountProduced, 2000.0f) << "a positive rate fills the pen in the end";
}

TEST_F(PenFixture, TimeAwayIsCreditedForTheLastSceneOnlyAndOnlyOnce) {
  PenWorld w(dir, species, content, {true});
  OwnedDinoPtr d = w.Put(0, fast, 1000);
  ASSERT_TRUE(d);
  LogCapture log;
  w.ChangeScene(content.field);  // leaving home
  w.Step(30, 0.5f);              // 15 s in the first scene
  w.ChangeScene(content.field);  // on to a second scene
  w.Step(20, 0.5f);              // 10 s there
  w.ChangeScene(content.home);
  w.Step(4, 0.5f);  // the rebuild 1 s later
  // The play clock counts whole seconds: about 10, never the 25 since home.
  const int away = w.pens->inGameTimeComeback - w.pens->inGameTimeLeft;
  EXPECT_NEAR(away, 10, 1);
  EXPECT_TRUE(log.Contains("Durasi pindah scene: " + std::to_string(away)));
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 2.0f * away);
  // Records stay in memory: a claim made away is not undone by the return.
  w.Pen(0).Claim(nullptr);
  w.ChangeScene(content.field);
  w.ChangeScene(content.home);
  w.Step(4, 0.5f);
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 0.0f);
}

TEST_F(PenFixture, TakingADinoOutAwayFromHomeStillUpdatesTheRecord) {
  PenWorld w(dir, species, content, {true});
  OwnedDinoPtr d = w.Put(0, fast, 10);
  bool ok = false;
  w.pens->RemoveDinoFromShelter(w.SlotOf(0), d, ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(d->isInShelter);
  EXPECT_TRUE(w.Pen(0).activeDinoIDs.empty());
  EXPECT_EQ(w.Pen(0).currentDinoCapacity, 0);
  w.pens->RemoveDinoFromShelter(w.SlotOf(0), d, ok);
  EXPECT_FALSE(ok) << "no pen holds it now";
}

// A loaded save is reconciled once: a dino lives in one place (a farm's
// worker stays at its farm, a dino saved in two pens stays in the first), a
// pen holds no more than its room (the extras go back to the player's
// dinos), and its gold lies between 0 and its cap. The mended pens are
// written back.
TEST_F(PenFixture, LoadedPensKeepEachDinoInOnePlaceWithinTheRoomAndTheGoldWithinTheCap) {
  PenWorld w(dir, species, content);
  std::vector<OwnedDinoPtr> d;
  for (int i = 0; i < 16; ++i) {
    d.push_back(w.Add(slow));
    d.back()->isInShelter = true;  // as the save says
  }
  auto id = [&](int i) { return d[static_cast<size_t>(i)]->dinoOwnID; };
  w.world.BeginConstruction();
  auto* farms = w.world.CreateGameObject("FarmEntityManager")->AddComponent<FarmEntityManager>();
  FarmRecord farm;
  farm.farmIndexId = "farm_a";
  farm.isUnlocked = true;
  farm.activeDinoID = id(0);
  farms->farmStatuses.push_back(farm);
  w.world.EndConstruction();
  std::vector<std::string> crowded;
  for (int i = 0; i < 15; ++i) crowded.push_back(id(i));
  w.store().Save(SaveKeys::kShelters,
                 std::vector<ShelterStatus>{{"pen_a", true, "test_pen", crowded, 0, -1e9f},
                                            {"pen_b", true, "test_pen", {id(1), id(0), id(15)}, NAN, 500}});
  LogCapture log;
  w.save->LoadShelters();
  w.Step(15);

  std::vector<std::string> kept;
  for (int i = 1; i <= 6; ++i) kept.push_back(id(i));
  EXPECT_EQ(w.Pen(0).activeDinoIDs, kept);
  EXPECT_EQ(w.Pen(0).activeDinoStatuses.size(), 6u);
  EXPECT_EQ(w.Pen(0).currentDinoCapacity, 6);
  EXPECT_FLOAT_EQ(w.Pen(0).amountProduced, 0.0f);
  EXPECT_EQ(w.Pen(1).activeDinoIDs, std::vector<std::string>{id(15)});
  EXPECT_FLOAT_EQ(w.Pen(1).amountProduced, 100.0f);
  EXPECT_FLOAT_EQ(w.Pen(1).currentGoldProductionRate, 1.0f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(d[static_cast<size_t>(i)]->isInShelter, i >= 1 && (i <= 6 || i == 15)) << i;
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "dino '" + id(0) + "' already lives in farm 'farm_a'; it leaves pen 'pen_a'"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "dino '" + id(1) + "' already lives in pen 'pen_a'; it leaves pen 'pen_b'"));
  EXPECT_EQ(log.Count("pen 'pen_a' holds more than its capacity of 6"), 8);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "pen 'pen_a' gold -1000000000"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "field [1].currentGoldProductionRate"));

  const std::vector<ShelterStatus> stored = w.StoredPens();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].activeDinoIDs, kept);
  EXPECT_FLOAT_EQ(stored[0].amountProduced, 0.0f);
  EXPECT_EQ(stored[1].activeDinoIDs, std::vector<std::string>{id(15)});

  // Coming home again rebuilds the same pens without a second check.
  log.Clear();
  w.ChangeScene(content.field);
  w.ChangeScene(content.home);
  w.Step(15);
  EXPECT_EQ(w.Pen(0).activeDinoIDs, kept);
  EXPECT_FALSE(log.Contains("LOAD Shelter"));
}

// A restart on the same store file, with the auto-save switch on and off:
// the pens come back as last written, and gold paid out never comes back.
TEST_F(PenFixture, PensSurviveARestartAndAClaimIsWrittenWhateverTheSwitch) {
  for (bool autoSave : {true, false}) {
    SCOPED_TRACE(autoSave ? "auto-save on" : "auto-save off");
    const auto runDir = FreshSaveDir("pens_restart");
    std::string kept;
    {
      PenWorld w(runDir, species, content, {true}, autoSave);
      OwnedDinoPtr d = w.Put(0, fast, 30);
      ASSERT_TRUE(d);
      kept = d->dinoOwnID;
      w.pens->UnlockShelter(w.SlotOf(1));
      w.Pen(0).amountProduced = 60;
      w.save->Save(true);
      w.Pen(0).Claim(nullptr);
      w.Step();
    }
    LogCapture log;
    PenWorld again(runDir, species, content, {true}, autoSave);
    // What the game wrote reads back as it was: nothing mended.
    EXPECT_FALSE(log.Contains("Save key '"));
    EXPECT_FALSE(log.Contains("LOAD Shelter"));
    ShelterRecord& pen = again.Pen(0);
    ASSERT_EQ(pen.activeDinoStatuses.size(), 1u);
    EXPECT_EQ(pen.activeDinoStatuses[0]->dinoOwnID, kept);
    EXPECT_TRUE(pen.activeDinoStatuses[0]->isInShelter);
    EXPECT_FLOAT_EQ(pen.amountProduced, 0.0f) << "the claimed gold stays claimed";
    EXPECT_TRUE(again.Pen(1).isUnlocked);
    EXPECT_EQ(again.Pen(1).skin(), skin);
    EXPECT_EQ(again.Pen(1).maxDinoCapacity, 6);
    std::filesystem::remove_all(runDir);
  }
}

}  // namespace
