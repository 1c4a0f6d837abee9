#pragma once
// The real device: SDL2_mixer with a fixed output format (44.1 kHz, 16-bit,
// stereo), so every clip is converted once per pitch and then played as is.
// Only one can be open in the process, since SDL_mixer itself is global.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioDevice : public AudioDevice {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Opens the default output; null with `error` set when there is none.
  static std::unique_ptr<MixerAudioDevice> Open(int channels, std::string& error);
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  const char* name() const override { return "sdl_mixer"; }
  int channelCount() const override { return channels_; }
  bool Play(int channel, const ClipRef& clip, const SoundParams& params, std::string& error) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;

  int convertedCount() const { return static_cast<int>(chunks_.size()); }

 private:
  explicit MixerAudioDevice(int channels) : channels_(channels) {}
  struct Converted {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  // Pitch kept in hundredths: the same clip at nearly the same pitch shares a copy.
  using Key = std::pair<const AudioClip*, int>;

  int channels_;
  // Clips stay referenced while their converted copy exists.
  std::map<Key, std::pair<std::shared_ptr<const AudioClip>, Converted>> chunks_;
};

}  // namespace eng
