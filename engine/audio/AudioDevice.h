#pragma once
// Where the sound-effects track sends its sounds: a fixed set of channels,
// each playing at most one clip. The track picks the channel; a device only
// plays, stops and reports.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Math.h"

namespace eng {

// How one sound plays. Priority: 0 is the most important, 256 the least;
// when every channel is busy a sound only displaces one of equal or lesser
// importance. Position is kept for 2D sounds too (the caller's source sits
// there) but only a spatial sound would use it, and this track mixes 2D.
struct SoundParams {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed, kMinPitch..kMaxPitch
  int priority = 128;   // 0..256
  bool loop = false;
  bool spatial = false;
  Vec3 position{0.0f};
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  virtual int channelCount() const = 0;
  // Starts the clip on the channel, replacing whatever it played. False
  // (with `error` set) when the device can't.
  virtual bool Play(int channel, const ClipRef& clip, const SoundParams& params, std::string& error) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  // Called once a frame with the frame's unscaled time.
  virtual void Advance(float /*seconds*/) {}
};

}  // namespace eng
