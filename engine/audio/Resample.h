#pragma once
// Converting a clip for playback. SDL_mixer has no per-channel pitch, so a
// pitched sound is a resampled copy: playing it at the device rate makes it
// both higher (or lower) and shorter (or longer), as a tape would.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// The playable range; pitches outside it are clamped.
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;
float ClampPitch(float pitch);

// The clip as interleaved 16-bit frames at `outRate` with `outChannels`
// (1 or 2), played `pitch` times faster. Linear interpolation.
std::vector<std::int16_t> Resample(const AudioClip& clip, int outRate, int outChannels, float pitch);

}  // namespace eng
