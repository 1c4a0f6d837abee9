#pragma once
// What the game needs before its first scene: the authored data loaded, the
// string tables ready, and the web time service configured.
#include <string>

#include "engine/runtime/World.h"

// Loads every data asset under content/data into the world's asset
// database, after the string tables (names are checked against them).
// False, with the error logged, when the content is broken.
bool LoadGameData(eng::World& world);

// The web time host asked by the time service ("http://127.0.0.1:8080");
// empty takes "webTimeHost" from content/game.json (no host when absent).
void SetWebTimeHost(const std::string& host);
