#pragma once
// The device of headless runs and tests, and the fallback when no audio
// device opens: it plays nothing but records every sound it was asked to
// play, and counts a channel busy for the clip's length at its pitch.
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

struct PlayedSound {
  std::string clip;
  int channel = -1;
  SoundParams params;
};

class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(int channels = 16);
  const char* name() const override { return "null"; }
  int channelCount() const override { return static_cast<int>(remaining_.size()); }
  bool Play(int channel, const ClipRef& clip, const SoundParams& params, std::string& error) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void Advance(float seconds) override;

  const std::vector<PlayedSound>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  std::vector<double> remaining_;  // seconds left per channel; < 0 loops
  std::vector<PlayedSound> played_;
};

}  // namespace eng
