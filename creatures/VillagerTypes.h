#pragma once
// Registers the villagers of the home scene: spawner, villager, AI and its states, look and animation.
void RegisterVillagerTypes();
