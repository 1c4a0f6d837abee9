#pragma once
// The health of every body that can be hurt in the field: wild, boss and
// companion dinos, villains and the player.
//
// A body dies once: after its death every further hit changes nothing until
// its owner restores it (SetHealth or SetMaxHealth), so kills, experience,
// drops and counts that hang on the death happen once.
#include "creatures/DamageClass.h"
#include "engine/runtime/Runtime.h"

class HealthClass : public eng::Component {
 public:
  bool isInvulnerable = false;
  int currentHealth = 100;
  int maxHealth = 100;
  int def = 0;  // stored, not used by any hit

  // A hit that does not kill (null for a hit without a record).
  eng::Event<const DamageClass*> OnTakeDamage;
  // Bound on templates to the owner's death handler.
  eng::SceneEvent OnDie;
  eng::Event<> OnDieAction;
  // Raised by SetMaxHealth and GetHeal only.
  eng::Event<> OnHealthChanged;

  float GetPercentHP() const { return maxHealth == 0 ? 0.0f : static_cast<float>(currentHealth) / maxHealth; }
  bool IsHealthFull() const { return currentHealth >= maxHealth; }
  bool IsDead() const { return isDead_; }

  void SetHealth(int maxHP);
  void SetMaxHealth();
  void SetDef(int value) { def = value; }
  void GetHeal(int healAmount);

  // Each returns whether currentHealth changed (redirected hits: the ride's).
  bool TakeDamage(const DamageClass& dmg);
  bool DecreaseHealth(int amount);
  void Die();

  static void Reflect(eng::FieldList<HealthClass>& f);

 private:
  bool isDead_ = false;
};
