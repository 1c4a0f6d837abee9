/*
 * Holds health behind a dead flag that blocks damage, healing and a second death. Both damage
 * paths subtract first, then either call Die or announce the hit, never both. Die sets the flag
 * before raising its events, so a handler that hurts the same body again changes nothing.
 */
#include "creatures/HealthClass.h"

#include <algorithm>
#include <climits>

#include "creatures/DamageBodies.h"

void HealthClass::Reflect(eng::FieldList<HealthClass>& f) {
  f.Field("isInvulnerable", &HealthClass::isInvulnerable)
      .Field("currentHealth", &HealthClass::currentHealth)
      .Field("maxHealth", &HealthClass::maxHealth)
      .Field("def", &HealthClass::def)
      .Field("OnDie", &HealthClass::OnDie)
      .Callable("SetMaxHealth", &HealthClass::SetMaxHealth)
      .Callable("Die", &HealthClass::Die);
}

namespace {
// Subtracts in 64 bits and clamps, so an extreme amount cannot wrap around: INT_MIN minus 1 stays
// INT_MIN.
int Minus(int value, int amount) {
  long long r = static_cast<long long>(value) - amount;
  return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}
}  // namespace

void HealthClass::SetHealth(int maxHP) {
  currentHealth = maxHealth = maxHP;
  isDead_ = false;
}

void HealthClass::SetMaxHealth() {
  currentHealth = maxHealth;
  isDead_ = false;
  OnHealthChanged.Invoke();
}

void HealthClass::GetHeal(int healAmount) {
  if (isDead_) return;  // only the owner's restore brings a body back
  // Healing stops at the maximum: 90 of 100 healed by 30 gives 100.
  currentHealth = static_cast<int>(std::min<long long>(maxHealth, static_cast<long long>(currentHealth) + healAmount));
  OnHealthChanged.Invoke();
}

bool HealthClass::TakeDamage(const DamageClass& dmg) {
  if (isInvulnerable || isDead_) return false;
  if (PlayerBody* player = GetComponent<PlayerBody>())
    if (HealthClass* ride = player->DamageRedirectTarget(); ride && ride != this) {
      bool changed = ride->TakeDamage(dmg);
      player->OnRedirectedDamage();
      return changed;
    }
  int before = currentHealth;
  currentHealth = Minus(currentHealth, dmg.amount);
  if (currentHealth < 1)
    Die();
  else
    OnTakeDamage.Invoke(&dmg);
  return currentHealth != before;
}

bool HealthClass::DecreaseHealth(int amount) {
  if (isInvulnerable || isDead_) return false;
  int before = currentHealth;
  currentHealth = Minus(currentHealth, amount);
  if (currentHealth <= 0)
    Die();
  else
    OnTakeDamage.Invoke(nullptr);
  return currentHealth != before;
}

void HealthClass::Die() {
  if (isInvulnerable || isDead_) return;
  isDead_ = true;
  eng::Log::Debug(gameObject()->name() + " IS DEAD");
  OnDie.Invoke();
  OnDieAction.Invoke();
}
