// Frame cost of dino awareness scans: a component runs 64 overlap-sphere
// queries (10 m, an awareness radius) each frame among N dino-sized
// kinematic boxes spread over a 200 x 200 m field. Each frame is one full
// world step of 0.02 s (one fixed physics step included). "Moving" moves
// every dino a little each frame first, as nav agents do; "NoScans" is the
// same frame without the queries, so the difference is their cost.
#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace eng;

struct Herd : Component {
  std::vector<GameObject*> dinos;
  bool moving = false;
  float t = 0;
  void Update() override {
    if (!moving) return;
    t += Time::deltaTime();
    for (GameObject* d : dinos) d->transform().Translate({0.01f * std::sin(t), 0, 0.01f * std::cos(t)});
  }
};

struct Scanner : Component {
  std::vector<GameObject*> watchers;
  size_t found = 0;
  void Update() override {
    for (GameObject* w : watchers) found += Physics::OverlapSphere(w->transform().position(), 10.0f).size();
  }
};

void RunFrames(benchmark::State& state, bool moving, bool scans) {
  World world;
  Random::InitState(7);
  int count = static_cast<int>(state.range(0));
  auto* herd = world.CreateGameObject("herd")->AddComponent<Herd>();
  herd->moving = moving;
  for (int i = 0; i < count; ++i) {
    GameObject* go = world.CreateGameObject("dino");
    go->transform().SetPosition({Random::Range(-100.0f, 100.0f), 1, Random::Range(-100.0f, 100.0f)});
    go->AddComponent<BoxCollider>()->size = Vec3(1.2f, 2.0f, 3.0f);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    herd->dinos.push_back(go);
  }
  Scanner* scanner = nullptr;
  if (scans) {
    scanner = world.CreateGameObject("scanner")->AddComponent<Scanner>();
    for (int i = 0; i < 64; ++i) scanner->watchers.push_back(herd->dinos[i % count]);
  }
  world.Step(0.02f);
  for (auto _ : state) world.Step(0.02f);
  if (scanner)
    state.counters["hits_per_query"] = static_cast<double>(scanner->found) / (64.0 * (state.iterations() + 1));
}

void BM_FrameScansStill(benchmark::State& s) { RunFrames(s, false, true); }
void BM_FrameNoScansStill(benchmark::State& s) { RunFrames(s, false, false); }
void BM_FrameScansMoving(benchmark::State& s) { RunFrames(s, true, true); }
void BM_FrameNoScansMoving(benchmark::State& s) { RunFrames(s, true, false); }

}  // namespace

BENCHMARK(BM_FrameScansStill)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameNoScansStill)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameScansMoving)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameNoScansMoving)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
