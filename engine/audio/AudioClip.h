#pragma once
// A sound clip decoded into memory: signed 16-bit samples, interleaved, mono
// or stereo, at the clip's own rate. Clips load from content/sounds/<name>.wav
// and are shared; a clip field in content names the file without ".wav".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Fields.h"

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

  // Decodes a WAV file (any PCM/float/ADPCM kind SDL reads), mono or stereo.
  // On failure returns null and says why in `error`.
  static std::shared_ptr<const AudioClip> FromWav(const std::filesystem::path& file, std::string& error);

  // content/sounds/<name>.wav, decoded once and shared. A missing or broken
  // file logs a warning and returns null (the game goes on without it).
  static std::shared_ptr<const AudioClip> Load(const std::string& name);
  static std::filesystem::path PathOf(const std::string& name);
  static void ClearCache();

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A clip field in content: "button_click" (content/sounds/button_click.wav),
// or null / "" for none. A named file that is missing or unreadable is a
// content error naming the file and field.
template <>
struct FieldCodec<ClipRef> {
  static void Read(const Json& j, ClipRef& out, LoadContext& ctx);
  static void Write(const ClipRef& v, Json& out) {
    if (v)
      out = v->name();
    else
      out = nullptr;
  }
};

}  // namespace eng
