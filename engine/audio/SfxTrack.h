#pragma once
// The sound-effects track: short clips played once (or looped) on a fixed
// set of channels, each at its own volume, pitch and priority. Headless runs
// and tests use the null device, which records what was played; the
// windowed game opens the real device and falls back to the null one when
// there is no audio output (quietly) or it won't open (with a warning).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/runtime/World.h"

namespace eng {

struct AudioOutputPlaces;

// A started sound, as the caller keeps it (its "audio source").
struct SoundSource {
  std::uint64_t id = 0;
  int channel = -1;
  std::string clip;
  SoundParams params;
  explicit operator bool() const { return id != 0; }
};

class SfxTrack : public WorldService {
 public:
  static constexpr int kChannels = 16;

  explicit SfxTrack(World& world);
  ~SfxTrack() override;
  SfxTrack(const SfxTrack&) = delete;
  SfxTrack& operator=(const SfxTrack&) = delete;

  static SfxTrack& Of(World& world) { return world.Service<SfxTrack>(); }
  static SfxTrack& Current() { return Of(World::Current()); }

  // The real output device; false, with the null device kept, when the
  // machine has no output (a debug line) or the device won't open (a warning).
  bool OpenDevice();
  bool OpenDevice(const AudioOutputPlaces& places);
  // Any device, e.g. a null device with fewer channels; null means a fresh null device.
  void UseDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // The null device in use, or nullptr when a real one plays.
  NullAudioDevice* nullDevice() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

  // Plays on a free channel, or displaces the least important sound playing
  // (the oldest among equals) when it is not more important than this one.
  // Returns an empty source when nothing played: no clip (a warning), or
  // every channel holds a more important sound.
  SoundSource Play(const ClipRef& clip, const SoundParams& params = {});
  bool IsPlaying(const SoundSource& source) const;
  void Stop(const SoundSource& source);
  void StopAll();

 private:
  struct Channel {
    std::uint64_t id = 0;  // the sound it plays, 0 when free
    int priority = 0;
    std::uint64_t order = 0;  // start order, for "oldest among equals"
  };
  int PickChannel(int priority);
  bool ChannelBusy(int ch) const;

  World& world_;
  World::SystemId system_ = 0;
  std::unique_ptr<AudioDevice> device_;
  std::vector<Channel> channels_;
  std::uint64_t nextId_ = 0;
};

}  // namespace eng
