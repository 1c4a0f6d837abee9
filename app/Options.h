#pragma once
// Command-line options of the game.
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  int frames = -1;          // -1: run until quit
  float dt = 1.0f / 60.0f;  // headless step
  std::string dataDir;
  std::string contentDir;
  std::string scene;        // a playable scene to travel to after launch, or a scene to load alone
  std::string webTimeHost;  // the web time service, e.g. http://127.0.0.1:8080
  std::string screenshot;   // windowed: save a PNG after the last frame
  bool gles = false;        // windowed: an OpenGL ES 3.0 context, as phones give
  bool developer = false;   // show the developer panel (cheats, frame rate) in the ranch
  bool verbose = false;     // print the developer log lines too
  bool help = false;
};

// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
