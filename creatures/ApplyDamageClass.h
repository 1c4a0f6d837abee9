#pragma once
// The single entry point attackers use to hurt something: one target, a
// list, an owned dino in a pen, every target of the opposite team in an
// area, or continuously over a time span. Every hit that changed a body's
// health raises OnDamageApplied (amount, world position) for the floating
// damage numbers.
#include <vector>

#include "creatures/DamageClass.h"
#include "creatures/DamageContinuousDealer.h"
#include "creatures/HitBoxArea.h"
#include "engine/runtime/Runtime.h"

class HealthClass;

class ApplyDamageClass {
 public:
  static inline eng::Event<int, eng::Vec3> OnDamageApplied;

  static void Apply(const DamageClass& dmg, HealthClass* target);
  static void Apply(const DamageClass& dmg, const std::vector<HealthClass*>& targets);
  // A pen dino's record; the event shows at the attacker, or at the dino's
  // own position when the hit has no source.
  static void Apply(const DamageClass& dmg, OwnedDino& dino, eng::Vec3 dinoPosition);

  // The bodies of the opposite team inside the area, each listed once, in
  // the order the overlap query found them. Applies nothing.
  static std::vector<HealthClass*> SendDamageToTargetArea(const HitBoxArea* area, const DamageClass& dmg);
  static void ApplyDamageArea(const HitBoxArea* area, const DamageClass& dmg);
  // Hits the first body of the area that `hitted` does not hold; returns it.
  static HealthClass* ApplyDamageArea(const std::vector<eng::Handle<HealthClass>>& hitted, const HitBoxArea* area,
                                      const DamageClass& dmg);
  static DamageContinuousDealer* ApplyDamageContinuous(eng::GameObject* dealer, const ContinuousDamageStruct& damage);
};
