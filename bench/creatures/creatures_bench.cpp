// Per-frame cost of an exploration field with 64 and 256 wild dinos of the
// game's own species: their state machines (detection scans, join-battle
// checks, chases and attacks), nav agents and the overlaps of their attacks,
// with the player standing among them. The frame is a whole world step at
// 30 frames a second; the field is 120 m square with obstacles.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/databases/DinoDatabase.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoAreaSpawner.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSpawnClass.h"
#include "creatures/HealthClass.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerManager.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr float kField = 120;

struct Field {
  eng::World world;
  std::vector<eng::Handle<eng::GameObject>> dinos;

  explicit Field(int count) {
    eng::Log::SetConsoleEnabled(false);
    RegisterAllTypes();
    if (!LoadGameData(world)) throw std::runtime_error("game data did not load");
    eng::Random::InitState(17);
    world.BeginConstruction();
    eng::GameObject* ground = world.CreateGameObject("Ground");
    auto* filter = ground->AddComponent<eng::MeshFilter>();
    filter->terrainSize = kField;
    filter->terrainCells = 48;
    filter->terrainHeight = 1.5f;
    ground->AddComponent<eng::NavMeshSurface>()->collectChildrenOnly = true;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spot(-kField / 2 + 8, kField / 2 - 8);
    for (int i = 0; i < 30; ++i) {
      eng::GameObject* rock = world.CreateGameObject("Rock");
      rock->transform().SetPosition(eng::Vec3(spot(rng), 0, spot(rng)));
      rock->AddComponent<eng::BoxCollider>()->size = eng::Vec3(2, 2, 2);
      rock->AddComponent<eng::NavMeshObstacle>()->size = eng::Vec3(2, 2, 2);
    }
    auto* database = world.CreateGameObject("DinoDatabase")->AddComponent<DinoDatabase>();
    database->dinoMaxLevel = 30;
    database->dinoAIBasePrefab = eng::TemplateRef{"dinos/field_dino"};
    for (const char* id : {"raptor", "trike", "stego", "ptero", "brachio", "plesio"})
      database->allDinoData.emplace_back(eng::AssetDatabase::Get().Find<DinoDataSO>(id));
    eng::GameObject* player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->AddComponent<eng::SphereCollider>()->radius = 0.4f;
    player->AddComponent<HealthClass>()->SetHealth(1000000);
    player->AddComponent<PlayerAttackStatus>();
    player->AddComponent<PlayerManager>();
    // One spawner's routes for every dino: 20 points within 12 m of its spot.
    auto* routes = world.CreateGameObject("Routes")->AddComponent<DinoAreaSpawner>();
    routes->spawnAmount = eng::Vec2(0, 0);
    routes->spawnRadius = 12;
    world.EndConstruction();
    world.Step(kDt);  // the nav mesh is built on first use
    for (int i = 0; i < count; ++i) {
      const DinoDataSO* species = database->allDinoData[static_cast<size_t>(i) % database->allDinoData.size()].get();
      eng::Vec3 at(spot(rng), 0, spot(rng));
      routes->transform().SetPosition(at);
      DinoBase* body = DinoSpawnClass::SpawnDino(species, at, false);
      if (!body) continue;
      body->SetWayPoints(routes->GetPatrolPoints());
      dinos.emplace_back(body->gameObject());
    }
    world.RunFor(1.0f, kDt);  // every AI started and walking
  }
};

void BM_ExplorationFrame(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  for (auto _ : state) field.world.Step(kDt);
  int alive = 0;
  for (auto& d : field.dinos) alive += d ? 1 : 0;
  state.counters["dinos"] = alive;
  state.counters["objects"] = static_cast<double>(field.world.objects().size());
}
BENCHMARK(BM_ExplorationFrame)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
