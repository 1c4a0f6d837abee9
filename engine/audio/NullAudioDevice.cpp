/*
 * Keeps one countdown per channel: Play sets it, Advance lowers it by the time passed, Stop zeroes
 * it, and IsPlaying takes anything but zero as busy.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/Resample.h"

namespace eng {

NullAudioDevice::NullAudioDevice(int channels) : remaining_(static_cast<size_t>(channels > 0 ? channels : 1), 0.0) {}

bool NullAudioDevice::Play(int channel, const ClipRef& clip, const SoundParams& params, std::string& error) {
  if (!clip || channel < 0 || channel >= channelCount()) {
    error = clip ? "no channel " + std::to_string(channel) : "no clip";
    return false;
  }
  // A 3 second clip at pitch 2 counts down from 1.5. A loop holds -1, which Advance leaves alone,
  // so it stays busy until Stop or another Play on the channel.
  remaining_[static_cast<size_t>(channel)] = params.loop ? -1.0 : clip->length() / ClampPitch(params.pitch);
  played_.push_back({clip->name(), channel, params});
  return true;
}

void NullAudioDevice::Stop(int channel) {
  if (channel >= 0 && channel < channelCount()) remaining_[static_cast<size_t>(channel)] = 0.0;
}

bool NullAudioDevice::IsPlaying(int channel) const {
  if (channel < 0 || channel >= channelCount()) return false;
  return remaining_[static_cast<size_t>(channel)] != 0.0;
}

void NullAudioDevice::Advance(float seconds) {
  for (double& r : remaining_)
    if (r > 0) r = r > seconds ? r - seconds : 0.0;
}

}  // namespace eng
