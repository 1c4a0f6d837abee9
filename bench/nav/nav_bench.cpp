// Nav mesh build time for a 200 m x 200 m ground with box obstacles, and the
// per-frame cost of the crowd with 64, 256 and 1024 agents walking between
// random points on it (each picks a new point when it arrives).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr float kSize = 200;
constexpr int kObstacles = 80;

// The ground (flat, or rolling hills up to 6 m) and obstacles, the same every run.
void MakeScene(eng::World& w, bool hills = false) {
  eng::GameObject* ground = w.CreateGameObject("Ground");
  auto* filter = ground->AddComponent<eng::MeshFilter>();
  if (hills) {
    filter->terrainSize = kSize;
    filter->terrainCells = 128;
    filter->terrainHeight = 6;
  } else {
    filter->SetMesh(eng::Primitives::Plane(eng::Vec2(kSize), 50));
  }
  ground->AddComponent<eng::NavMeshSurface>();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-kSize / 2 + 10, kSize / 2 - 10), side(2, 8);
  for (int i = 0; i < kObstacles; ++i) {
    eng::GameObject* box = w.CreateGameObject("Rock");
    eng::Vec3 size(side(rng), 3, side(rng));
    box->transform().SetPosition(eng::Vec3(pos(rng), 1.5f, pos(rng)));
    box->transform().SetEulerAngles(eng::Vec3(0, side(rng) * 20, 0));
    box->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box(size));
    box->AddComponent<eng::NavMeshObstacle>()->size = size;
  }
}

eng::NavBuildInput SceneInput(bool hills) {
  eng::World w;
  MakeScene(w, hills);
  eng::NavBuildInput input;
  for (auto* f : w.FindObjectsOfType<eng::MeshFilter>()) input.AddMesh(*f->mesh(), f->transform().localToWorldMatrix());
  for (auto* o : w.FindObjectsOfType<eng::NavMeshObstacle>())
    input.AddObstacleBox(o->transform().localToWorldMatrix(), o->center, o->size);
  return input;
}

void BM_BuildNavMesh(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  eng::NavBuildInput input = SceneInput(state.range(0) != 0);
  int polygons = 0;
  for (auto _ : state) {
    eng::NavBuildResult r = eng::BuildNavMeshData(input);
    polygons = r.polygons;
    benchmark::DoNotOptimize(r.data.data());
  }
  state.counters["polygons"] = polygons;
}
// Argument: 0 flat ground, 1 hilly terrain (both with the obstacles).
BENCHMARK(BM_BuildNavMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

eng::Vec3 RandomPoint(std::mt19937& rng) {
  std::uniform_real_distribution<float> d(-kSize / 2 + 2, kSize / 2 - 2);
  eng::NavMeshHit hit;
  for (;;)
    if (eng::NavMesh::SamplePosition(eng::Vec3(d(rng), 0, d(rng)), 3, hit)) return hit.position;
}

void BM_CrowdFrame(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  eng::World w;
  MakeScene(w);
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(11);
  std::vector<eng::NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) {
    eng::GameObject* go = w.CreateGameObject("Walker");
    go->transform().SetPosition(RandomPoint(rng));
    auto* a = go->AddComponent<eng::NavMeshAgent>();
    a->SetStoppingDistance(0.5f);
    a->SetDestination(RandomPoint(rng));
    agents.push_back(a);
  }
  const float dt = 1.0f / 30;
  w.Step(dt);
  int repaths = 0;
  for (auto _ : state) {
    for (auto* a : agents)
      if (a->remainingDistance() < 0.5f) {
        a->SetDestination(RandomPoint(rng));
        ++repaths;
      }
    w.Step(dt);
  }
  state.counters["agents"] = n;
  state.counters["repaths_per_frame"] = static_cast<double>(repaths) / static_cast<double>(state.iterations());
  // Seconds per agent per frame (shown with an SI prefix: u = microseconds).
  state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdFrame)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The build as the game sees it: gathering the scene plus Recast, once, cold.
  eng::Log::SetConsoleEnabled(false);
  {
    eng::World w;
    MakeScene(w);
    const eng::NavMeshBuildReport& r = eng::NavMeshWorld::Of(w).Build();
    std::printf("nav mesh build (200 m x 200 m, %d obstacles): %.1f ms, %d polygons\n", r.obstacles, r.milliseconds,
                r.polygons);
    const eng::NavMeshBuildReport& again = eng::NavMeshWorld::Of(w).Build();
    std::printf("rebuild from the in-memory cache: %.2f ms\n", again.milliseconds);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
