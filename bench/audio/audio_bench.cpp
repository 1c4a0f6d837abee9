// Converting a clip for the mixer (done once per clip and pitch), and the
// track's per-sound work on the null device.
#include <benchmark/benchmark.h>

#include "engine/audio/Resample.h"
#include "engine/audio/SfxTrack.h"
#include "engine/runtime/Runtime.h"

namespace {

eng::ClipRef HalfSecondClip() {
  std::vector<std::int16_t> s(11025);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
  return std::make_shared<eng::AudioClip>("bench", 22050, 1, std::move(s));
}

void BM_ResampleHalfSecondForMixer(benchmark::State& state) {
  auto clip = HalfSecondClip();
  float pitch = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) benchmark::DoNotOptimize(eng::Resample(*clip, 44100, 2, pitch));
}
BENCHMARK(BM_ResampleHalfSecondForMixer)->Arg(100)->Arg(125);

void BM_PlayOnNullDevice(benchmark::State& state) {
  eng::World world;
  auto& track = eng::SfxTrack::Of(world);
  auto clip = HalfSecondClip();
  for (auto _ : state) {
    benchmark::DoNotOptimize(track.Play(clip));
    if (track.nullDevice()->played().size() > 4096) track.nullDevice()->ClearPlayed();
  }
}
BENCHMARK(BM_PlayOnNullDevice);

}  // namespace

BENCHMARK_MAIN();
