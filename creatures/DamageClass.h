#pragma once
// One hit: who dealt it and how much.
#include "core/save/SavedRecords.h"
#include "ranch/OwnedDino.h"
#include "engine/runtime/Runtime.h"

class HealthClass;

class DamageClass {
 public:
  // The attacker (may be empty).
  eng::Handle<eng::GameObject> damageSource;
  int amount = 0;

  // Each returns whether the target's health changed.
  bool ApplyDamage(eng::GameObject* source, int damageAmount, HealthClass* target);
  static bool ApplyDamage(const DamageClass& dmg, HealthClass* target);
  // An owned dino in a pen: its record loses health, not below 0.
  static bool ApplyDamage(const DamageClass& dmg, OwnedDino& dino);

  static void Reflect(eng::FieldList<DamageClass>& f) {
    f.Field("damageSource", &DamageClass::damageSource).Field("amount", &DamageClass::amount);
  }
};
