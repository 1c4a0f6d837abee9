#pragma once
// Whether a Linux machine may have somewhere to play sound. Opening SDL's
// audio without any output is not only useless: ALSA's library prints a
// dozen error lines of its own on the way to failing. So the game first
// looks for a sound server's socket or a playback device and, finding
// neither, stays on the null device without trying.
#include <filesystem>

namespace eng {

struct AudioOutputPlaces {
  std::filesystem::path dev = "/dev";
  std::filesystem::path runtimeDir;  // $XDG_RUNTIME_DIR, where sound servers keep their sockets
  std::filesystem::path systemRuntimeDir = "/run";
  bool serverNamed = false;   // PULSE_SERVER names a server, perhaps on another machine
  bool driverChosen = false;  // SDL_AUDIODRIVER: the user picked a driver, so it is tried
  // This process's places; elsewhere than desktop Linux nothing is looked for.
  static AudioOutputPlaces FromEnvironment();
};

// False only when nothing at those places could play sound.
bool AudioOutputMayExist(const AudioOutputPlaces& places);

}  // namespace eng
