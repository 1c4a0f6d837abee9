#pragma once
// The basic attack of a field dino: after the animation's lead-in the area
// in front of it hits every body of the other side once, then the attack
// runs out and cools down. Consecutive attacks may switch to another
// attacker that hurt this dino.
#include <vector>

#include "creatures/DamageClass.h"
#include "creatures/HitBoxArea.h"
#include "engine/runtime/Runtime.h"

class DinoBase;

class DinoAttack : public eng::Component {
 public:
  eng::Handle<DinoBase> dinoBase;
  DamageClass dinoDamage;
  std::vector<float> chanceSwitchTarget;
  int framesToWait = 10;
  float attackCooldownTime = 2;
  float attackTotalDuration = 2;
  eng::Handle<HitBoxArea> damageArea;
  bool isAttacking = false;
  bool isAttackCooldown = false;
  int attackSameTargetCounter = 0;

  bool IsAttacking() const { return isAttacking; }

  void Awake() override;
  void SetDamage(int amount);
  void StartAttack();
  void DamageArea();
  void AttackCounting();
  void SwitchDifferentTarget();

  static void Reflect(eng::FieldList<DinoAttack>& f);

 private:
  eng::Routine WaitAndTakeDamage();
};
