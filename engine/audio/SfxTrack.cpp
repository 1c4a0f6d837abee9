/*
 * Keeps a channel table beside the device: the device knows whether a channel still sounds, the
 * table knows which sound was started there and its priority. Play cleans the parameters, picks a
 * channel and stores a new id in it. The returned SoundSource stays valid only while its channel
 * holds that id.
 */
#include "engine/audio/SfxTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/Resample.h"
#include "engine/runtime/Log.h"

namespace eng {

SfxTrack::SfxTrack(World& world) : world_(world) {
  UseDevice(nullptr);
  // The lambda reads device_ on each run, so a device swapped in later is advanced without
  // registering again.
  system_ = world_.AddSystem(Phase::PostUpdate, 200, "audio.sfx",
                             [this] { device_->Advance(world_.time().unscaledDeltaTime); });
}

SfxTrack::~SfxTrack() { world_.RemoveSystem(system_); }

bool SfxTrack::OpenDevice() { return OpenDevice(AudioOutputPlaces::FromEnvironment()); }

bool SfxTrack::OpenDevice(const AudioOutputPlaces& places) {
  if (!AudioOutputMayExist(places)) {
    Log::Debug("Sound effects are silent: no sound server or playback device found");
    return false;
  }
  std::string error;
  auto mixer = MixerAudioDevice::Open(kChannels, error);
  if (!mixer) {
    Log::Warning("Sound effects are silent: " + error);
    return false;
  }
  UseDevice(std::move(mixer));
  return true;
}

void SfxTrack::UseDevice(std::unique_ptr<AudioDevice> device) {
  // Stops the old device's sounds while channels_ still matches it; device_ is null only on the
  // constructor's call.
  if (device_) StopAll();
  device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>(kChannels);
  // nextId_ is not reset, so sources from the old device match no channel here.
  channels_.assign(static_cast<size_t>(std::max(1, device_->channelCount())), Channel{});
}

bool SfxTrack::ChannelBusy(int ch) const {
  // The id stays set after a clip ends by itself, so the device is asked too.
  return channels_[static_cast<size_t>(ch)].id != 0 && device_->IsPlaying(ch);
}

int SfxTrack::PickChannel(int priority) {
  int victim = -1;
  for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
    if (!ChannelBusy(ch)) return ch;
    const Channel& c = channels_[static_cast<size_t>(ch)];
    if (victim < 0) {
      victim = ch;
      continue;
    }
    const Channel& v = channels_[static_cast<size_t>(victim)];
    // A higher number is less important: among 128, 200 and 200 the older 200 is chosen. A new
    // sound at 200 then displaces it, while one at 201 gets -1.
    if (c.priority > v.priority || (c.priority == v.priority && c.order < v.order)) victim = ch;
  }
  if (victim >= 0 && channels_[static_cast<size_t>(victim)].priority >= priority) return victim;
  return -1;
}

SoundSource SfxTrack::Play(const ClipRef& clip, const SoundParams& requested) {
  if (!clip) {
    Log::Warning("Sound effect has no clip; nothing played");
    return {};
  }
  SoundParams p = requested;
  // std::clamp would let a NaN through, so a volume that is not finite becomes silence.
  p.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
  p.pitch = ClampPitch(p.pitch);
  p.priority = std::clamp(p.priority, 0, 256);

  int ch = PickChannel(p.priority);
  if (ch < 0) return {};
  std::string error;
  if (!device_->Play(ch, clip, p, error)) {
    Log::Warning("Sound effect '" + clip->name() + "' did not play: " + error);
    return {};
  }
  Channel& c = channels_[static_cast<size_t>(ch)];
  c.id = ++nextId_;
  c.priority = p.priority;
  c.order = c.id;
  return SoundSource{c.id, ch, clip->name(), p};
}

bool SfxTrack::IsPlaying(const SoundSource& s) const {
  if (!s || s.channel < 0 || s.channel >= static_cast<int>(channels_.size())) return false;
  return channels_[static_cast<size_t>(s.channel)].id == s.id && device_->IsPlaying(s.channel);
}

void SfxTrack::Stop(const SoundSource& s) {
  // A stale source must not stop the newer sound that took over its channel.
  if (!IsPlaying(s)) return;
  device_->Stop(s.channel);
  channels_[static_cast<size_t>(s.channel)].id = 0;
}

void SfxTrack::StopAll() {
  for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
    if (channels_[static_cast<size_t>(ch)].id) device_->Stop(ch);
    channels_[static_cast<size_t>(ch)].id = 0;
  }
}

}  // namespace eng
