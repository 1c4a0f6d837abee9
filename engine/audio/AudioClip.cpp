/*
 * Decodes WAV files into 16-bit samples and shares the results by file path. FromWav does the
 * decoding through SDL, Load adds name checks, warnings and the cache, and the field codec calls
 * Load and turns a null result into a content error. Only decoded clips are cached, so a name that
 * failed is looked for on disk again at the next request.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <map>

#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromWav(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &data, &bytes)) {
    error = SDL_GetError();
    return nullptr;
  }
  // Stays null on every failing branch below; all of them run on to the one SDL_FreeWAV at the
  // end.
  std::shared_ptr<const AudioClip> clip;
  if (spec.channels < 1 || spec.channels > 2) {
    error = "only mono or stereo clips are supported (" + std::to_string(spec.channels) + " channels)";
  } else if (spec.freq < 1000 || spec.freq > 192000) {
    error = "unusable sample rate " + std::to_string(spec.freq);
  } else {
    SDL_AudioCVT cvt;
    // Channel count and rate are the same on both sides, so only the sample format is converted.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
      error = SDL_GetError();
    } else {
      // SDL converts in place, so the buffer must have room for the largest stage: 1000 bytes of
      // 8-bit samples need 2000 as 16-bit.
      std::vector<Uint8> buf(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
      std::memcpy(buf.data(), data, bytes);
      cvt.buf = buf.data();
      cvt.len = static_cast<int>(bytes);
      if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
      } else {
        // len_cvt is the size after conversion; without one the loaded size still holds.
        size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
        // A stereo frame takes 4 bytes, so 1002 bytes are cut to 1000, which is 500 samples or 250
        // frames.
        size_t frameBytes = sizeof(std::int16_t) * static_cast<size_t>(spec.channels);
        outBytes -= outBytes % frameBytes;  // a cut-off last frame is dropped
        std::vector<std::int16_t> samples(outBytes / sizeof(std::int16_t));
        if (outBytes) std::memcpy(samples.data(), buf.data(), outBytes);
        clip = std::make_shared<AudioClip>(file.stem().string(), spec.freq, spec.channels, std::move(samples));
      }
    }
  }
  SDL_FreeWAV(data);
  return clip;
}

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
  return cache;
}
}  // namespace

std::filesystem::path AudioClip::PathOf(const std::string& name) { return Content::Path("sounds") / (name + ".wav"); }

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name) {
  std::filesystem::path file = PathOf(name);
  std::string key = file.string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // A name is a file in the sounds folder, never a path elsewhere.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
      name == "..") {
    Log::Warning("Sound clip name '" + name + "' is not a clip name");
    return nullptr;
  }
  std::error_code ec;
  // With the error code overload, a file system error counts as not found instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Warning("Sound clip '" + name + "' not found (" + Content::Display(file) + ")");
    return nullptr;
  }
  std::string error;
  auto clip = FromWav(file, error);
  if (!clip) {
    Log::Warning("Sound clip '" + name + "' is unreadable (" + Content::Display(file) + "): " + error);
    return nullptr;
  }
  cache[key] = clip;
  return clip;
}

// Drops only the cache's own references: clips held elsewhere live on, and the next Load decodes a
// separate copy.
void AudioClip::ClearCache() { Cache().clear(); }

void FieldCodec<ClipRef>::Read(const Json& j, ClipRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("expected a sound clip name");
  std::string name = j.get<std::string>();
  if (name.empty()) {
    out = nullptr;
    return;
  }
  // Load has already logged a warning when it returns null; the failure below adds the field being
  // read.
  out = AudioClip::Load(name);
  if (!out)
    ctx.Fail("sound clip '" + name + "' is missing or unreadable (" + Content::Display(AudioClip::PathOf(name)) + ")");
}

}  // namespace eng
