/*
 * Turns one hit into lost health, on a live body or on an owned dino's record, and reports whether
 * the health changed.
 */
#include "creatures/DamageClass.h"

#include <algorithm>
#include <cstdint>

#include "creatures/HealthClass.h"

namespace {
void LogHit(int amount, const HealthClass* target) {
  eng::Log::Debug("DMG " + std::to_string(amount) + " TO: " + target->gameObject()->name());
}
}  // namespace

bool DamageClass::ApplyDamage(eng::GameObject* source, int damageAmount, HealthClass* target) {
  damageSource = source;
  amount = damageAmount;
  return ApplyDamage(*this, target);
}

bool DamageClass::ApplyDamage(const DamageClass& dmg, HealthClass* target) {
  if (!target) return false;
  bool changed = target->TakeDamage(dmg);
  // Logs the amount asked for, even when the body's health did not change.
  LogHit(dmg.amount, target);
  return changed;
}

bool DamageClass::ApplyDamage(const DamageClass& dmg, OwnedDino& dino) {
  // Through the record, so its health event reaches the pen dino and cards.
  int before = dino.currentHealth;
  // A negative amount is passed on as 0, so -4 does not become a gain.
  dino.TakeDamageHealth(std::max(0, dmg.amount));
  return dino.currentHealth != before;
}
