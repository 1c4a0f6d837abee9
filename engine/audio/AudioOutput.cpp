/*
 * Decides from environment variables and a few file lookups whether opening audio is worth trying;
 * no device is opened here, so a true answer can still be followed by a failed open.
 */
#include "engine/audio/AudioOutput.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {

namespace {

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::exists(p, ec);
}

bool IsSet(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return v && *v;
}

// An ALSA playback device (pcmC<card>D<device>p) or an OSS one.
bool HasPlaybackDevice(const std::filesystem::path& dev) {
  if (Exists(dev / "dsp")) return true;
  std::error_code ec;
  // With an error code passed, a missing snd directory gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dev / "snd", ec)) {
    std::string name = entry.path().filename().string();
    // "pcmC0D0p" passes, while "pcmC0D0c" fails on its last letter.
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

}  // namespace

AudioOutputPlaces AudioOutputPlaces::FromEnvironment() {
  AudioOutputPlaces p;
#if defined(__linux__) && !defined(__ANDROID__)
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR")) p.runtimeDir = dir;
  p.serverNamed = IsSet("PULSE_SERVER");
  p.driverChosen = IsSet("SDL_AUDIODRIVER");
#else
  p.driverChosen = true;  // the platform's own audio: always worth opening
#endif
  return p;
}

bool AudioOutputMayExist(const AudioOutputPlaces& p) {
  if (p.driverChosen || p.serverNamed) return true;
  for (const auto& runtime : {p.runtimeDir, p.systemRuntimeDir}) {
    if (runtime.empty()) continue;
    if (Exists(runtime / "pulse" / "native") || Exists(runtime / "pipewire-0")) return true;
  }
  return HasPlaybackDevice(p.dev);
}

}  // namespace eng
