// Per-frame cost of an exploration field with 64, 256 and 1024 wild dinos of
// the game's own species: their state machines (detection scans, join-battle
// checks, chases and attacks), nav agents and the overlaps of their attacks,
// with the player standing among them. The frame is a whole world step at
// 30 frames a second; the field is 120 m square with obstacles.
//
// Beside it, the bare crowd: as many plain nav agents with the dinos' agent
// settings on the same field, walking the same kind of routes and doing
// nothing else. At the end the run prints each dino frame against the bare
// crowd of as many agents, both measured in this one run.
//
// A frame's time swings by up to half between runs on a shared machine, so
// each case runs nine times, the repetitions of all cases interleaved in a
// random order, and the ratios are taken between the medians and between the
// fastest repetitions (the least disturbed: noise only ever adds time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "bench/RatioReporter.h"
#include "core/CoreStartup.h"
#include "core/databases/DinoDatabase.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoAreaSpawner.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSpawnClass.h"
#include "creatures/HealthClass.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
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
constexpr int kFrames = 300;
constexpr int kRepetitions = 9;

enum class Walkers { Dinos, BareAgents };

struct Patrol {
  eng::NavMeshAgent* agent;
  std::vector<eng::Vec3> route;
  size_t next = 0;
};

struct Field {
  eng::World world;
  std::vector<eng::Handle<eng::GameObject>> dinos;
  std::vector<Patrol> walkers;

  Field(int count, Walkers kind) {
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
    // One spawner's routes for every walker: 20 points within 12 m of its spot.
    auto* routes = world.CreateGameObject("Routes")->AddComponent<DinoAreaSpawner>();
    routes->spawnAmount = eng::Vec2(0, 0);
    routes->spawnRadius = 12;
    world.EndConstruction();
    world.Step(kDt);  // the nav mesh is built on first use
    for (int i = 0; i < count; ++i) {
      const DinoDataSO* species = database->allDinoData[static_cast<size_t>(i) % database->allDinoData.size()].get();
      eng::Vec3 at(spot(rng), 0, spot(rng));
      routes->transform().SetPosition(at);
      if (kind == Walkers::BareAgents) {
        AddBareAgent(at, routes->GetPatrolPoints());
        continue;
      }
      DinoBase* body = DinoSpawnClass::SpawnDino(species, at, false);
      if (!body) continue;
      body->SetWayPoints(routes->GetPatrolPoints());
      dinos.emplace_back(body->gameObject());
    }
    for (int i = 0; i < 30; ++i) Step();  // every AI started and walking
  }

  // An agent as the field dino template sets it up, on the nav mesh at `at`.
  void AddBareAgent(eng::Vec3 at, std::vector<eng::Vec3> route) {
    eng::NavMeshHit hit;
    if (route.empty() || !eng::NavMesh::SamplePosition(at, 20, hit)) return;
    eng::GameObject* go = world.CreateGameObject("Walker");
    go->transform().SetPosition(hit.position);
    auto* agent = go->AddComponent<eng::NavMeshAgent>();
    agent->SetSpeed(3.5f);
    agent->SetAcceleration(8);
    agent->SetAngularSpeed(240);
    agent->SetRadius(0.6f);
    agent->SetHeight(2);
    agent->SetDestination(route.front());
    walkers.push_back({agent, std::move(route), 0});
  }

  void Step() {
    // The bare walkers take their next waypoint the way a patrolling dino does.
    for (Patrol& p : walkers)
      if (p.agent->remainingDistance() < 0.5f) {
        p.next = (p.next + 1) % p.route.size();
        p.agent->SetDestination(p.route[p.next]);
      }
    world.Step(kDt);
  }
};

void RunFrames(benchmark::State& state, Walkers kind) {
  Field field(static_cast<int>(state.range(0)), kind);
  for (auto _ : state) field.Step();
  int alive = 0;
  for (auto& d : field.dinos) alive += d ? 1 : 0;
  state.counters["agents"] = kind == Walkers::Dinos ? alive : static_cast<int>(field.walkers.size());
  state.counters["objects"] = static_cast<double>(field.world.objects().size());
}

// Both kinds of frame over the same cases, repeated for the medians.
void Cases(benchmark::internal::Benchmark* b) {
  b->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->Repetitions(kRepetitions);
}

void BM_ExplorationFrame(benchmark::State& state) { RunFrames(state, Walkers::Dinos); }
BENCHMARK(BM_ExplorationFrame)->Apply(Cases);

void BM_BareCrowdFrame(benchmark::State& state) { RunFrames(state, Walkers::BareAgents); }
BENCHMARK(BM_BareCrowdFrame)->Apply(Cases);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::InitializeInterleaved(argc, argv)) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int n : {64, 256, 1024}) {
    double dinos, dinosLow, dinosHigh, bare, bareLow, bareHigh;
    if (!reporter.Spread("BM_ExplorationFrame/" + std::to_string(n), dinos, dinosLow, dinosHigh) ||
        !reporter.Spread("BM_BareCrowdFrame/" + std::to_string(n), bare, bareLow, bareHigh) || !(bare > 0))
      continue;
    std::printf(
        "%4d wild dinos: %.3f ms a frame (%.3f-%.3f) against %.3f ms (%.3f-%.3f) for the bare crowd: %.2fx "
        "(medians), %.2fx (fastest)\n",
        n, dinos, dinosLow, dinosHigh, bare, bareLow, bareHigh, dinos / bare, dinosLow / bareLow);
  }
  return 0;
}
