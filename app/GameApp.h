#pragma once
// Starting the game: options, content, the first scene, and the frame loop.
#include "app/Options.h"

// Returns the process exit code.
int RunGame(const AppOptions& options);
// True when a display server is reachable for a window.
bool DisplayAvailable();
