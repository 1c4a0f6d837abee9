#pragma once
// Starting the game: options, content, the first scene, and the frame loop.
#include <string>

#include "app/Options.h"

// The scene a run starts from (after the game data is loaded): the launch
// scene, set to travel on to a playable scene asked for with --scene; any
// other asked-for scene is loaded on its own.
std::string StartingScene(const AppOptions& options);
// Returns the process exit code.
int RunGame(const AppOptions& options);
// True when a display server is reachable for a window.
bool DisplayAvailable();
