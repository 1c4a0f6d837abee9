#pragma once
// Registers the player's components with the loader.
void RegisterPlayerTypes();
