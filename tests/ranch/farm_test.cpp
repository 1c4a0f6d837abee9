// Farms: the time per unit, the live countdown on the play clock, the claim
// with its experience, the catch-up units and worker steps, and the records
// across a restart on a real store file.
#include <gtest/gtest.h>

#include "core/databases/AllSkinDatabase.h"
#include "player/InventoryManager.h"
#include "ranch/FarmEntity.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmHandler.h"
#include "tests/ranch/PenWorld.h"

using namespace eng;

namespace {

// Drives one farm record through the game's own managers, from its rate per unit to a restart from
// the store. The fixture holds the content and save folder, and each FarmWorld built on it points
// into that content, so the fixture has to outlive the world. Most tests unlock the farm, assign a
// worker, then advance time by frames or by a direct catch-up call, and read the record, the
// worker's hunger and the bag. The shared skin makes 10 units in 100 s, so one unit takes 10 s and
// costs the worker 1 hunger.
struct FarmFixture : ::testing::Test {
  std::filesystem::path dir = FreshSaveDir("farms");
  SpeciesSet species;
  FeedDataSO berries;
  SkinDataSO_FarmProduction skin;
  ShopItemDataSO_FarmSlot slot;
  DinoDataSO* worker = nullptr;

  FarmFixture() {
    berries.id = "berries";
    skin.id = skin.skinID = "farm_test";
    skin.foodToProduce = AssetRef<FeedDataSO>(&berries);
    skin.productionMaxTime = 100;
    skin.productionMaxAmount = 10;
    skin.dinoExpAddedEachProduce = 2;
    skin.dinoHungerDecreasedEachProduce = 1;
    skin.baseExpEarn = 25;
    slot.id = slot.farmID = "farm_a";
    slot.farmEntityIndex = 0;
    slot.defaultSkinToGetWhenFirstUnlocked = AssetRef<SkinDataSO_FarmProduction>(&skin);
    worker = species.Add("worker");
  }
  // Worlds are locals of the test body, so they are destroyed before their folder is removed here.
  ~FarmFixture() override { std::filesystem::remove_all(dir); }
};

// The pen world plus a farm manager with one record, the bag and the farm
// slot lookup.
struct FarmWorld : PenWorld {
  FarmEntityManager* farms = nullptr;
  InventoryManager* bag = nullptr;
  FarmFixture& f;

  // The PenWorld base has to be built first: it creates the skin database extended here and has
  // already stepped 15 frames by the time the farm objects are added.
  FarmWorld(FarmFixture& fx, const PenContent& pens, bool autoSave = true)
      : PenWorld(fx.dir, fx.species, pens, {}, autoSave), f(fx) {
    world.BeginConstruction();
    farms = world.CreateGameObject("FarmEntityManager")->AddComponent<FarmEntityManager>();
    // Makes the pens' home scene the farm's scene too, so a change to the field scene counts as
    // leaving it.
    farms->farmScene = AssetRef<ScenePortalSO>(&pens.home);
    FarmRecord r;
    r.farmIndex = AssetRef<ShopItemDataSO_FarmSlot>(&fx.slot);
    r.farmIndexId = fx.slot.farmID;
    farms->farmStatuses.push_back(r);
    world.CreateGameObject("FarmIndexDatabase")->AddComponent<FarmIndexDatabase>()->allItemData.emplace_back(&fx.slot);
    AllSkinDatabase::instance->allItemData.emplace_back(&fx.skin);
    bag = world.CreateGameObject("InventoryManager")->AddComponent<InventoryManager>();
    world.EndConstruction();
    // The farm manager's own load (the save manager loaded before it came).
    save->LoadFarms();
    Step(15);
  }
  FarmRecord& Farm() { return farms->farmStatuses.at(0); }
  // Gives the record a farm object in the scene. The handler is created once and reused if it
  // already exists.
  FarmEntity* SceneFarm() {
    world.BeginConstruction();
    GameObject* go = world.CreateGameObject("Farm");
    auto* entity = go->AddComponent<FarmEntity>();
    entity->farmIndexData = AssetRef<ShopItemDataSO_FarmSlot>(&f.slot);
    auto* handler = FarmHandler::instance.get();
    if (!handler) handler = world.CreateGameObject("FarmHandler")->AddComponent<FarmHandler>();
    handler->farmIndex.push_back({Handle<FarmEntity>(entity), entity->farmIndexData});
    world.EndConstruction();
    return entity;
  }
  // Hunger is set before the assignment, so the farm starts with the worker in the wanted state.
  // Tests unlock the farm before calling this.
  OwnedDinoPtr Worker(float hunger) {
    OwnedDinoPtr d = Add(f.worker);
    d->currentHunger = hunger;
    farms->SetWorkingDinoAtFarm(&f.slot, d);
    return d;
  }
  int Berries() { return bag->GetItemAmount(&f.berries); }
};

TEST_F(FarmFixture, SecondsPerUnitFollowTheBatchTimeAndTheWorkersBonus) {
  struct Row {
    int time, amount;
    float bonus;
    bool withWorker;
    float expected;
  };
  // 600 s for 10 units is 60 s each, and a 0.25 bonus cuts that to 60 x 0.75 = 45. The last row
  // has no worker, so the bonus has no effect and the result is 99 rather than 60.
  const Row rows[] = {{600, 10, 0.25f, true, 45}, {600, 10, 0, true, 60}, {600, 10, 0.25f, false, 99}};
  for (const Row& r : rows) {
    SkinDataSO_FarmProduction s;
    s.productionMaxTime = r.time;
    s.productionMaxAmount = r.amount;
    DinoDataSO d;
    d.workSpeedBonusPercent = r.bonus;
    OwnedDino dino;
    dino.data = AssetRef<DinoDataSO>(&d);
    EXPECT_FLOAT_EQ(FarmRecord::SecondsPerUnit(&s, r.withWorker ? &dino : nullptr), r.expected);
  }
}

TEST_F(FarmFixture, AFarmProducesOnThePlayClockUntilFullThenTheClaimPaysFoodAndExperience) {
  PenContent pens;
  FarmWorld w(*this, pens);
  w.SceneFarm();
  w.Step();
  w.farms->UnlockFarm(&slot, true);
  OwnedDinoPtr d = w.Worker(50);
  EXPECT_TRUE(d->isWorking);
  EXPECT_FLOAT_EQ(w.Farm().currentSingleProductionSpeedRate, 10.0f);
  // A paused game makes nothing.
  Time::SetTimeScale(0);
  w.Step(60, 0.5f);
  Time::SetTimeScale(1);
  EXPECT_EQ(w.Farm().amountProduced, 0);
  w.Step(105, 0.5f);  // 52.5 s: five units
  EXPECT_EQ(w.Farm().amountProduced, 5);
  EXPECT_FLOAT_EQ(d->currentHunger, 45.0f);
  // Taken just before the claim, so the difference below holds only what the claim pays.
  const int exp = w.progression->playerCurrentExp;
  w.Farm().Claim();
  EXPECT_EQ(w.Berries(), 5);
  EXPECT_EQ(w.progression->playerCurrentExp - exp, 12) << "5 / 10 x 25 = 12.5, half to even";
  EXPECT_EQ(w.Farm().amountProduced, 0);
  // Full: the farm stops and waits for the claim.
  w.Step(300, 0.5f);
  EXPECT_EQ(w.Farm().amountProduced, 10);
  EXPECT_FALSE(w.Farm().isActiveProduction());
  w.Farm().Claim();
  EXPECT_TRUE(w.Farm().isActiveProduction()) << "a claim starts it again";
  // A claim of nothing changes nothing.
  const int food = w.Berries();
  w.Farm().Claim();
  EXPECT_EQ(w.Berries(), food);
}

// 30 s would be enough for three units, but hunger 2 pays for only two at 1 each, so the farm
// stops with the batch unfilled.
TEST_F(FarmFixture, AStarvingWorkerStopsTheFarm) {
  PenContent pens;
  FarmWorld w(*this, pens);
  w.SceneFarm();
  w.Step();
  w.farms->UnlockFarm(&slot, true);
  OwnedDinoPtr d = w.Worker(2);
  w.Step(60, 0.5f);
  EXPECT_FLOAT_EQ(d->currentHunger, 0.0f);
  EXPECT_EQ(w.Farm().amountProduced, 2);
  EXPECT_FALSE(w.Farm().isActiveProduction());
}

TEST_F(FarmFixture, CatchUpAddsUnitsForWholeIntervalsAndPaysOneStepMore) {
  struct Row {
    int seconds;
    int units;
    int steps;
  };
  // With 10 s per unit, 25 s holds two whole intervals: two units, but three hunger steps, leaving
  // 47. Exactly 20 s gives the same result, while 9 s completes no interval and costs nothing.
  const Row rows[] = {{25, 2, 3}, {20, 2, 3}, {9, 0, 0}, {0, 0, 0}};
  PenContent pens;
  FarmWorld w(*this, pens);
  w.farms->UnlockFarm(&slot, true);
  OwnedDinoPtr d = w.Worker(50);
  for (const Row& r : rows) {
    // The catch-up changes the record and the worker, so each row starts again from an empty
    // batch, a full 10 s countdown and hunger 50.
    w.Farm().amountProduced = 0;
    w.Farm().currentSingleProductionTimeLeft = 10;
    w.Farm().currentSingleProductionSpeedRate = 10;
    d->currentHunger = 50;
    EXPECT_EQ(w.Farm().SkipProductionTime(r.seconds), r.units) << r.seconds;
    EXPECT_EQ(w.Farm().amountProduced, r.units);
    EXPECT_FLOAT_EQ(d->currentHunger, 50.0f - static_cast<float>(r.steps)) << r.seconds;
  }
  // Any length ends: the batch fills or the worker starves.
  w.Farm().amountProduced = 0;
  d->currentHunger = 50;
  // Hunger 50 outlasts a batch of 10, so here it is the full batch that ends the catch-up.
  EXPECT_EQ(w.Farm().SkipProductionTime(INT_MAX), 10);
}

TEST_F(FarmFixture, FarmsSurviveARestartAndAClaimIsWrittenWhateverTheSwitch) {
  for (bool autoSave : {true, false}) {
    SCOPED_TRACE(autoSave ? "auto-save on" : "auto-save off");
    // Both passes share the fixture's folder, so it is emptied to keep the second from loading the
    // first one's farms.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PenContent pens;
    std::string id;
    {
      FarmWorld w(*this, pens, autoSave);
      w.farms->UnlockFarm(&slot, true);
      // The id is copied out as a string because the worker is looked up again in a different
      // world after the restart.
      id = w.Worker(40)->dinoOwnID;
      w.Farm().amountProduced = 4;
      // Stores the 4 unclaimed units first. If the claim were not written afterwards, the restart
      // would bring them back and the last check would fail.
      w.save->Save(true);
      w.Farm().Claim();
      w.ChangeScene(pens.field);  // leaving home writes the farms
      w.Step();
    }
    // Built after the first world's scope has closed, on the same folder. Its record starts locked
    // and without a worker, so what is checked below has to come from the store.
    FarmWorld again(*this, pens, autoSave);
    EXPECT_TRUE(again.Farm().isUnlocked);
    // Compares addresses: the stored skin has to resolve to the fixture's own object through the
    // skin database.
    EXPECT_EQ(again.Farm().skin(), &skin);
    ASSERT_TRUE(again.Farm().activeDino);
    EXPECT_EQ(again.Farm().activeDino->dinoOwnID, id);
    EXPECT_EQ(again.Farm().amountProduced, 0) << "the claimed food stays claimed";
  }
}

}  // namespace
