#pragma once
// The static front of the exploration tallies: field dinos report their
// deaths and captures here, and listeners (tallies, experience, quests,
// achievements) hear of them.
#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"

class Expedition {
 public:
  static inline eng::Event<const DinoDataSO*> OnDinoKilled;
  static inline eng::Event<const DinoDataSO*> OnDinoCaptured;

  static void AddKilledDino(const DinoDataSO* dinoData);
  // The captured species becomes an owned dino before anyone hears of it.
  static void AddCapturedDino(const DinoDataSO* dinoData);
};
