/*
 * Turns a clip's samples into a new buffer at another rate, channel count and pitch. Rate change
 * and pitch are folded into one step through the input, and each output frame blends the two input
 * frames around its position. ClampPitch keeps that step above zero for a positive sample rate.
 */
#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace eng {

float ClampPitch(float pitch) {
  // std::clamp would let NaN through, so this test has to come first.
  if (!std::isfinite(pitch)) return 1.0f;
  return std::clamp(pitch, kMinPitch, kMaxPitch);
}

std::vector<std::int16_t> Resample(const AudioClip& clip, int outRate, int outChannels, float pitch) {
  const size_t inFrames = clip.frames();
  if (inFrames == 0 || outRate <= 0 || outChannels < 1) return {};
  const int inChannels = clip.channels();
  const auto& in = clip.samples();
  // Input frames advanced per output frame.
  const double step = static_cast<double>(clip.sampleRate()) * ClampPitch(pitch) / outRate;
  // The early return leaves inFrames at 1 or more, so the subtraction cannot wrap. Five frames at
  // step 0.5 give floor(4 / 0.5) + 1 = 9.
  const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames - 1) / step)) + 1;

  auto sample = [&](size_t frame, int outChannel) -> double {
    const std::int16_t* f = &in[frame * static_cast<size_t>(inChannels)];
    if (inChannels == 1) return f[0];
    if (outChannels == 1) return (static_cast<double>(f[0]) + f[1]) / 2.0;
    return f[std::min(outChannel, inChannels - 1)];
  };

  std::vector<std::int16_t> out(outFrames * static_cast<size_t>(outChannels));
  for (size_t i = 0; i < outFrames; ++i) {
    double pos = static_cast<double>(i) * step;
    size_t i0 = std::min(static_cast<size_t>(pos), inFrames - 1);
    size_t i1 = std::min(i0 + 1, inFrames - 1);
    double frac = pos - static_cast<double>(i0);
    for (int c = 0; c < outChannels; ++c) {
      double v = sample(i0, c) * (1.0 - frac) + sample(i1, c) * frac;
      out[i * static_cast<size_t>(outChannels) + static_cast<size_t>(c)] =
          static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
    }
  }
  return out;
}

}  // namespace eng
