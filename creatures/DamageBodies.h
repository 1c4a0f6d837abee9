#pragma once
// What the damage model needs to know of the bodies it hits, without
// depending on them: a dino body's team, and whether a body is the player
// (whose hits go to the ridden dino while riding).
#include "core/data/GameEnums.h"

class HealthClass;

// Implemented by the field dino's body.
class DinoBody {
 public:
  virtual ~DinoBody() = default;
  virtual DINO_TEAM GetDinoTeam() const = 0;
};

// Implemented by the player manager.
class PlayerBody {
 public:
  virtual ~PlayerBody() = default;
  // The health that takes the player's hits instead of the player's own
  // (the ridden dino's), or null.
  virtual HealthClass* DamageRedirectTarget() { return nullptr; }
  // Called after a redirected hit, so the ride can pass its health on.
  virtual void OnRedirectedDamage() {}
};
