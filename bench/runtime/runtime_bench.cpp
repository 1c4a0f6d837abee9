// Frame cost of the component runtime: 10,000 components with Update, and
// 1,000 live routines, reported per object per frame.
#include <benchmark/benchmark.h>

#include "engine/runtime/Runtime.h"

namespace {

// Fills a world with many small objects, either components with an Update or coroutines that wait
// in a loop, and times World::Step on it. Both benchmarks step once before timing, so first-frame
// work stays out of the result.
struct Spinner : eng::Component {
  float angle = 0;
  void Update() override { angle += eng::Time::deltaTime(); }
};

struct Ticker : eng::Component {
  int ticks = 0;
  eng::Routine Loop() {
    for (;;) {
      co_await eng::NextFrame{};
      ++ticks;
    }
  }
  // At 1/60 s a frame, 0.05 s is about three frames, so these routines are still waiting on the
  // frames in between, while those in Loop resume on each one.
  eng::Routine Timed() {
    for (;;) {
      co_await eng::WaitForSeconds{0.05f};
      ++ticks;
    }
  }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  eng::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) world.CreateGameObject("spinner")->AddComponent<Spinner>();
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  // The rate is objects per second; inverted, it is the time for one object. A frame of 100 us
  // over 10,000 objects gives 10 ns.
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithLiveRoutines(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  eng::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* t = world.CreateGameObject("ticker")->AddComponent<Ticker>();
    // Half wait a frame at a time, half wait game seconds.
    t->StartCoroutine(i % 2 ? t->Loop() : t->Timed());
  }
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithLiveRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
