#pragma once
// Enums shared by the whole game. Stored and compared as int; content may
// name them by value name.
#include "engine/runtime/Fields.h"

enum class ITEM_RARITY { COMMON = 0, UNCOMMON = 1, RARE = 2, EPIC = 3, SPECIAL = 4, GACHA = 5 };
DINO_ENUM_NAMES(ITEM_RARITY, "COMMON", "UNCOMMON", "RARE", "EPIC", "SPECIAL", "GACHA")

// Temperament of a wild dino.
enum class DINO_TYPE { NORMAL = 0, COWARD = 1, AGGRESSIVE = 2 };
DINO_ENUM_NAMES(DINO_TYPE, "NORMAL", "COWARD", "AGGRESSIVE")

enum class DINO_TEAM { PLAYER = 0, ENEMY = 1 };
DINO_ENUM_NAMES(DINO_TEAM, "PLAYER", "ENEMY")

enum class DINO_HABITAT { SHELTER = 0, AQUARIUM = 1 };
DINO_ENUM_NAMES(DINO_HABITAT, "SHELTER", "AQUARIUM")

enum class DinoDietType { Herbivore = 0, Karnivore = 1 };
DINO_ENUM_NAMES(DinoDietType, "Herbivore", "Karnivore")

// True when an enum read from content holds one of its named values (the
// reader accepts any number).
template <class E>
bool EnumInRange(E value) {
  int v = static_cast<int>(value);
  return v >= 0 && v < static_cast<int>(eng::EnumNames<E>::names().size());
}
