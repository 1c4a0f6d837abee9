// Area spawners and the boss arena; the exploration scene's player
// placement, companion, experience and hunger; the kill and capture tally
// saved across a restart.
#include <gtest/gtest.h>

#include "creatures/ApplyDamageClass.h"
#include "creatures/BossArenaManager.h"
#include "creatures/DinoAreaSpawner.h"
#include "creatures/DinoBossSpawner.h"
#include "creatures/Expedition.h"
#include "creatures/ExplorationManager.h"
#include "tests/creatures/dinos/FieldWorld.h"

using namespace eng;
using namespace field_test;

namespace {

// These tests run spawners, a boss arena, the exploration manager and the saved tally in small
// hand-built worlds. The fixture gives each test two species, an empty save folder and a seeded
// random source, and teardown clears the source and deletes the folder. A test builds a FieldWorld
// over the folder, sets up its components, steps the world so they run, and reads the outcome from
// their fields. Where an exact draw matters, the seeded source is swapped for a scripted one.
// Opening a second world on the same folder stands in for a restart.
struct SpawnTest : ::testing::Test {
  FieldContent content;
  std::filesystem::path dir = FreshDir();
  Species species;
  DinoDataSO* raptor = species.Add("raptor", DINO_TYPE::AGGRESSIVE, 60);
  DinoDataSO* trike = species.Add("trike", DINO_TYPE::NORMAL, 100);
  LogCapture log;

  void SetUp() override { Random::SetSource(std::make_shared<SeededRandomSource>(5)); }
  void TearDown() override {
    Random::SetSource(nullptr);
    std::filesystem::remove_all(dir);
  }
  static int Tickets(const std::vector<const DinoDataSO*>& q, const DinoDataSO* s) {
    return static_cast<int>(std::count(q.begin(), q.end(), s));
  }
};

TEST_F(SpawnTest, SpawnCountsUseAnExclusiveUpperBound) {
  FieldWorld w(dir, species);
  struct Case {
    Vec2 amount;
    double draw;
    int expected;
  };
  // The top end is left out: 1 to 5 with a draw of 0.999 gives 4, and 0 to 1 gives 0. An empty
  // range such as 3 to 3 still gives its lower end. The last case shows the range works on whole
  // numbers, since 1.5 + 0.999 * 3 is 4.497 and would cut down to 4, not 3.
  const Case cases[] = {
      {{1, 5}, 0.0, 1}, {{1, 5}, 0.999, 4}, {{3, 3}, 0.5, 3}, {{0, 1}, 0.999, 0}, {{1.5f, 4.5f}, 0.999, 3},
  };
  // The spawners stand 12 apart along z, at -30, -18, -6, 6 and 18, so their areas of radius 5 do
  // not overlap.
  float z = -30;
  for (const Case& c : cases) {
    GameObject* go = w.world.CreateGameObject("spawner");
    go->transform().SetPosition(Vec3(0, 0, z));
    z += 12;
    auto* spawner = go->AddComponent<DinoAreaSpawner>();
    spawner->spawnAmount = c.amount;
    spawner->dinoData = {{AssetRef<DinoDataSO>(trike), 1.0f}};
    // The count draw comes first; everything after it is seeded.
    Random::SetSource(std::make_shared<ScriptedRandomSource>(std::deque<double>{c.draw}, 0.37));
    // The spawner does its spawning in this step, so the scripted source has to be in place before
    // it. Each pass needs a new source because the count uses up the one scripted draw.
    w.Step();
    EXPECT_EQ(static_cast<int>(spawner->spawnedDino.size()), c.expected) << c.amount.x << ".." << c.amount.y;
    for (auto& d : spawner->spawnedDino) {
      ASSERT_TRUE(d);
      // Multiplying by (1, 0, 1) drops the height, so only the distance along the ground counts.
      // The extra 0.01 leaves room for float rounding at the rim.
      EXPECT_LE(Distance(d->transform().position() * Vec3(1, 0, 1), go->transform().position()), 5.01f);
      EXPECT_FALSE(d->GetComponent<DinoAI>()->patrolPoints.empty());
    }
  }
}

TEST_F(SpawnTest, TicketsRoundHalfToEvenAndCapTheQueue) {
  FieldWorld w(dir, species);
  auto* spawner = w.world.CreateGameObject("spawner")->AddComponent<DinoAreaSpawner>();
  // The queue is asked for directly and the world is not stepped here, so the spawner stays
  // switched off.
  spawner->SetEnabled(false);
  spawner->dinoData = {{AssetRef<DinoDataSO>(raptor), 0.7f}, {AssetRef<DinoDataSO>(trike), 0.3f}};
  auto q = spawner->GetRandomDinoQueue(1000);
  // A chance turns into tickets at 100 to one: 0.7 gives 70 and 0.3 gives 30. Together they stay
  // far below the limit of 1000, so nothing is cut off.
  EXPECT_EQ(Tickets(q, raptor), 70);
  EXPECT_EQ(Tickets(q, trike), 30);
  // These land on halves: 0.5 goes down to 0 and 1.5 goes up to 2, the even neighbour in both
  // cases. Rounding halves up would give the raptor one ticket.
  spawner->dinoData = {{AssetRef<DinoDataSO>(raptor), 0.005f}, {AssetRef<DinoDataSO>(trike), 0.015f}};
  q = spawner->GetRandomDinoQueue(1000);
  EXPECT_EQ(Tickets(q, raptor), 0);
  EXPECT_EQ(Tickets(q, trike), 2);
  // The argument is a limit and not a target: 0.02 makes 2 tickets, and the queue is not padded
  // out to 4.
  spawner->dinoData = {{AssetRef<DinoDataSO>(trike), 0.02f}};
  EXPECT_EQ(spawner->GetRandomDinoQueue(4).size(), 2u);
  // The shuffle is a Fisher-Yates from the end: draws of 0 rotate the list.
  std::vector<const DinoDataSO*> list{raptor, trike, nullptr};
  Random::SetSource(std::make_shared<ScriptedRandomSource>(std::deque<double>{0.0, 0.0}));
  // Three entries take two draws. The first swaps index 2 with index 0, giving null, trike,
  // raptor; the second swaps index 1 with index 0, giving trike, null, raptor.
  DinoAreaSpawner::ShuffleList(list);
  EXPECT_EQ(list, (std::vector<const DinoDataSO*>{trike, nullptr, raptor}));
}

TEST_F(SpawnTest, TheArenaOpensItsPortalWhenTheBossIsKilledOrCaptured) {
  for (bool capture : {false, true}) {
    // Each pass gets its own world, because the first one ends with the boss gone and the portal
    // open.
    FieldWorld w(dir, species);
    // The portal is already hidden when EndConstruction returns, before any step, so the manager's
    // references have to be filled in inside this block.
    w.world.BeginConstruction();
    GameObject* arena = w.world.CreateGameObject("Arena");
    GameObject* spot = w.world.CreateGameObject("BossSpot");
    spot->transform().SetPosition(Vec3(10, 0, -10));
    GameObject* wp1 = w.world.CreateGameObject("wp1");
    wp1->transform().SetPosition(Vec3(12, 0, -10));
    GameObject* wp2 = w.world.CreateGameObject("wp2");
    wp2->transform().SetPosition(Vec3(8, 0, -12));
    GameObject* portal = w.world.CreateGameObject("Portal");
    GameObject* bar = w.world.CreateGameObject("BossBar");
    auto* spawner = arena->AddComponent<DinoBossSpawner>();
    spawner->bossSpawnPosition = spot;
    spawner->wayPoints = {Handle<GameObject>(wp1), Handle<GameObject>(wp2)};
    auto* manager = arena->AddComponent<BossArenaManager>();
    manager->bossSpawner = spawner;
    manager->uiBoss = bar;
    manager->winPortal = portal;
    manager->boss = AssetRef<DinoDataSO>(raptor);
    w.world.EndConstruction();
    EXPECT_FALSE(portal->activeSelf());
    // The boss appears during this step; until then the manager has none to hand out.
    w.Step();
    DinoBase* boss = manager->dinoBoss.get();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->dinoAI->team, DINO_TEAM::ENEMY);
    // The route is the waypoints' positions in the order they were listed.
    EXPECT_EQ(boss->dinoAI->patrolPoints, (std::vector<Vec3>{Vec3(12, 0, -10), Vec3(8, 0, -12)}));
    if (capture) {
      // A capture deals no damage, so this pass shows that the portal does not depend on the
      // boss's health running out.
      boss->WhileCapturing();
      boss->Captured();
    } else {
      DamageClass hit;
      hit.amount = 1000;
      hit.damageSource = w.player;
      ApplyDamageClass::Apply(hit, boss->health.get());
    }
    // No step runs after the kill or capture, so the manager must react inside that call and not
    // on its next update.
    EXPECT_TRUE(portal->activeSelf()) << (capture ? "capture" : "kill");
    EXPECT_FALSE(bar->activeSelf());
  }
}

// Tests select the companion's record first, then call Scene, and step the world once before they
// ask the manager for the companion.
struct ExplorationTest : SpawnTest {
  // The scene's manager with a start point, the companion record selected.
  ExplorationManager* Scene(FieldWorld& w, float hungerPerTick, float dps) {
    GameObject* start = w.world.CreateGameObject("PlayerStart");
    start->transform().SetPositionAndRotation(Vec3(5, 0, 7), QuatFromEuler(Vec3(0, 90, 0)));
    // The start point, hunger cost and damage rate are set before EndConstruction, so the manager
    // has them when it begins to run.
    w.world.BeginConstruction();
    auto* m = w.world.CreateGameObject("ExplorationManager")->AddComponent<ExplorationManager>();
    m->playerSpawnPosition = start;
    m->dinoHungerDecreasePerSeconds = hungerPerTick;
    m->dinoDPSWhileHungerEmpty = dps;
    m->prefabIndicatorMyDino = TemplateRef{"marker"};
    w.world.EndConstruction();
    return m;
  }
};

TEST_F(ExplorationTest, PlayerAndCompanionArePlacedAndTheCompanionFightsWithItsOwnHealth) {
  FieldWorld w(dir, species);
  w.Step();
  OwnedDinoPtr record;
  w.registry->AddDino(trike, record);
  record->SetLevelForce(2);  // 140 at level 2
  // Kept below the maximum of 140, so the check further down can tell the record's own health from
  // a companion that simply starts full.
  record->currentHealth = 90;
  w.registry->SelectDinoAssist(record);
  ExplorationManager* m = Scene(w, 1, 1);
  w.Step();
  EXPECT_EQ(w.player->transform().position(), Vec3(5, 0, 7));
  DinoBase* companion = m->GetDinoAssistBase();
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(m->GetDinoAssistStatus(), record.get());
  EXPECT_EQ(companion->dinoAI->team, DINO_TEAM::PLAYER);
  EXPECT_EQ(companion->health->maxHealth, 140);
  EXPECT_EQ(companion->health->currentHealth, 90);
  EXPECT_LE(Distance(companion->transform().position() * Vec3(1, 0, 1), Vec3(5, 0, 7)), 1.5f);
  DinoSpeciesData* model = companion->GetDinoSpeciesData();
  EXPECT_EQ(model->notificationParticleParent->transform().childCount(), 1) << "the companion marker";

  // Every kill and capture, whoever made it, gives the companion experience.
  std::vector<int> gained;
  m->OnDinoAssistGainEXP.Subscribe([&](int e) { gained.push_back(e); });
  Expedition::AddKilledDino(raptor);
  Expedition::AddCapturedDino(raptor);
  // A kill is worth 100 and a capture 150. The sum of 250 is not enough to leave level 2, so
  // currentExp holds the plain total.
  EXPECT_EQ(gained, (std::vector<int>{100, 150}));
  EXPECT_EQ(record->level, 2);
  EXPECT_EQ(record->currentExp, 250);
  EXPECT_EQ(w.tally->allDinoKilled, 1);
  EXPECT_EQ(w.tally->allDinoCaptured, 1);
}

TEST_F(ExplorationTest, HungerDrainsOnceASecondAndStarvationHurtsWithACarry) {
  FieldWorld w(dir, species);
  w.Step();
  OwnedDinoPtr record;
  w.registry->AddDino(trike, record);
  record->currentHunger = 1.5f;
  w.registry->SelectDinoAssist(record);
  // Each tick costs 1 hunger, or 0.4 health once hunger has run out.
  ExplorationManager* m = Scene(w, 1, 0.4f);
  int empty = 0, recovered = 0;
  m->OnHungerDinoEmpty.Subscribe([&] { ++empty; });
  m->OnHungerRecoverNotEmpty.Subscribe([&] { ++recovered; });
  w.Step();
  HealthClass* h = m->GetDinoAssistBase()->health.get();
  int start = h->currentHealth;
  // Once a second of game time: the first frame after a full second has built up.
  w.Run(0.98f);
  // Just short of a full second nothing has been taken. The next 0.06 seconds cross the mark and
  // take one whole point, not a share for each frame.
  EXPECT_FLOAT_EQ(record->currentHunger, 1.5f);
  w.Run(0.06f);
  EXPECT_FLOAT_EQ(record->currentHunger, 0.5f);
  m->Update();  // just ticked: counting starts again from 0
  EXPECT_FLOAT_EQ(record->currentHunger, 0.5f);
  // Hunger is put back to 1.5 so that the traced ticks start from a known value.
  record->currentHunger = 1.5f;
  std::vector<int> healthPerTick;
  std::vector<float> hungerPerTick;
  for (int tick = 0; tick < 9; ++tick) {
    // Calling the tick directly makes one pass exactly one tick, whatever the frame time.
    m->DinoUseContinuslyCost();
    healthPerTick.push_back(start - h->currentHealth);
    hungerPerTick.push_back(record->currentHunger);
  }
  // Ticks 1-2 drain 1.5 to 0; tick 3 finds it empty (event) and starts the
  // carry: 0.4, 0.8, 1.2 -> 2 points on the 5th tick, then every 5th.
  EXPECT_FLOAT_EQ(hungerPerTick[0], 0.5f);
  // The second tick has only 0.5 left to take, and hunger stops at 0 instead of going to -0.5.
  EXPECT_FLOAT_EQ(hungerPerTick[1], 0);
  // Taking 2 for a carry of 1.2 leaves -0.8, so ticks 6 to 9 bring it to -0.4, 0, 0.4 and 0.8 and
  // cost nothing. Over time that is 2 points in 5 ticks, the 0.4 asked for.
  EXPECT_EQ(healthPerTick, (std::vector<int>{0, 0, 0, 0, 2, 2, 2, 2, 2}));
  // Hunger is found empty on ticks 3 to 9, yet the event is raised once, on the change and not on
  // each tick.
  EXPECT_EQ(empty, 1);
  record->AddHungerDino(10);
  m->DinoUseContinuslyCost();
  EXPECT_EQ(recovered, 1);
  // The 10 points added are charged for the tick as well, which leaves 9.
  EXPECT_FLOAT_EQ(record->currentHunger, 9);
}

TEST_F(ExplorationTest, TheTallyIsSavedAndComesBackAfterARestart) {
  {
    // The block destroys this world before the save is opened again, so what the later worlds see
    // comes from disk.
    FieldWorld w(dir, species);
    w.Step();
    Expedition::AddKilledDino(raptor);
    Expedition::AddKilledDino(raptor);
    Expedition::AddKilledDino(trike);
    Expedition::AddCapturedDino(trike);
    w.Step();
  }
  {
    // A save that also counts a species this content no longer has.
    World scratch;
    scratch.Service<SaveStore>().Open(dir / "save.db");
    // The saved list is loaded and added to, so the raptor and trike counts stay next to the new
    // entry.
    auto beaten = scratch.Service<SaveStore>().Load<std::vector<ExpeditionDinoBeaten>>(
        "expeditionProgress_saveExpeditionSpecificDinoBeaten");
    beaten.push_back({"dodo", 9, 9});
    scratch.Service<SaveStore>().Save("expeditionProgress_saveExpeditionSpecificDinoBeaten", beaten);
    scratch.Step(0.1f);
  }
  FieldWorld w(dir, species);
  w.Step();
  // The totals are the first world's 3 kills and 1 capture; the unknown species' 9 and 9 do not
  // leak into them.
  EXPECT_EQ(w.tally->allDinoKilled, 3);
  EXPECT_EQ(w.tally->allDinoCaptured, 1);
  EXPECT_EQ(w.tally->Find(raptor)->killed, 2);
  EXPECT_EQ(w.tally->Find(trike)->killed, 1);
  EXPECT_EQ(w.tally->Find(trike)->captured, 1);
  // The entry with no matching species is dropped on loading, which leaves raptor and trike.
  EXPECT_EQ(w.tally->specificDinoBeaten.size(), 2u);
  // The captured trike also joined the player's dinos and was saved with them. Kills add none, so
  // there is exactly one.
  ASSERT_EQ(w.registry->dinos.size(), 1u);
  EXPECT_EQ(w.registry->dinos[0]->data.get(), trike);
}

}  // namespace
