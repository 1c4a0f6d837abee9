/*
 * Plays clips through SDL_mixer, which is claimed in Open and released in the destructor, with
 * g_open marking it as taken. Play converts a clip to the output format with its pitch baked in
 * and keeps that copy for later plays. Copies stay until the device is destroyed, so memory grows
 * with each new pair of clip and pitch.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Resample.h"

namespace eng {

namespace {
bool g_open = false;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(int channels, std::string& error) {
  if (g_open) {
    error = "the audio device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: SDL converts to the device for us, and our
  // converted clips can assume this one format.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
    error = std::string("cannot open the audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The count the mixer reports is kept, not the one asked for, since the range checks on channels
  // depend on it.
  int got = Mix_AllocateChannels(channels);
  g_open = true;
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(got));
}

MixerAudioDevice::~MixerAudioDevice() {
  // -1 halts all channels. This comes first so that nothing is playing from the chunks and buffers
  // freed next.
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.second.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

bool MixerAudioDevice::Play(int channel, const ClipRef& clip, const SoundParams& params, std::string& error) {
  if (!clip || channel < 0 || channel >= channels_) {
    error = clip ? "no channel " + std::to_string(channel) : "no clip";
    return false;
  }
  // Pitches 1.004 and 1.001 both round to 100 and share a copy. Resampling uses the rounded value
  // too, so a copy does not depend on which pitch came first.
  Key key{clip.get(), static_cast<int>(std::lround(ClampPitch(params.pitch) * 100.0f))};
  auto it = chunks_.find(key);
  if (it == chunks_.end()) {
    Converted c;
    c.pcm = Resample(*clip, kRate, kChannels, static_cast<float>(key.second) / 100.0f);
    if (c.pcm.empty()) {
      error = "clip '" + clip->name() + "' is empty";
      return false;
    }
    // The chunk borrows our buffer; both live in the map until the device closes.
    it = chunks_.emplace(key, std::make_pair(clip, std::move(c))).first;
    // The pointer is taken only after the move into the map, whose entries keep their address when
    // others are added.
    Converted& stored = it->second.second;
    stored.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(stored.pcm.data()),
                                     static_cast<Uint32>(stored.pcm.size() * sizeof(std::int16_t)));
    if (!stored.chunk) {
      error = std::string("cannot make a sound chunk: ") + Mix_GetError();
      // Without this, the next Play would find the entry and use its null chunk.
      chunks_.erase(it);
      return false;
    }
  }
  // Volume 0.5 becomes 64 of the mixer's 128 steps.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, it->second.second.chunk, params.loop ? -1 : 0) < 0) {
    error = std::string("cannot play: ") + Mix_GetError();
    return false;
  }
  return true;
}

void MixerAudioDevice::Stop(int channel) {
  // The range check matters for -1, which SDL_mixer would take as every channel.
  if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

bool MixerAudioDevice::IsPlaying(int channel) const {
  return channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

}  // namespace eng
