/*
 * Carries out a basic attack as one timed sequence. StartAttack plays the animation and starts a
 * coroutine, which waits for the moment of impact, damages the bodies in the area, decides whether
 * to change target, and then holds the attack and cooldown flags for their times. SetDamage must
 * have run first, or the hit carries an amount of 0 and no source.
 */
#include "creatures/DinoAttack.h"

#include <algorithm>

#include "creatures/ApplyDamageClass.h"
#include "creatures/DamageBodies.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoAnimation.h"
#include "creatures/DinoBase.h"
#include "creatures/HealthClass.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void DinoAttack::Reflect(eng::FieldList<DinoAttack>& f) {
  f.Field("chanceSwitchTarget", &DinoAttack::chanceSwitchTarget)
      .Field("framesToWait", &DinoAttack::framesToWait)
      .Field("attackCooldownTime", &DinoAttack::attackCooldownTime)
      .Field("attackTotalDuration", &DinoAttack::attackTotalDuration)
      .Field("damageArea", &DinoAttack::damageArea);
}

void DinoAttack::Awake() {
  if (!dinoBase) dinoBase = GetComponent<DinoBase>();
}

void DinoAttack::SetDamage(int amount) {
  dinoDamage = DamageClass();
  dinoDamage.amount = amount;
  // The source lets a victim's AI record this dino as its attacker.
  dinoDamage.damageSource = gameObject();
}

void DinoAttack::StartAttack() {
  // Callers may ask every frame; a request during an attack or its cooldown is dropped, not
  // queued.
  if (isAttacking || isAttackCooldown) return;
  isAttacking = true;
  if (DinoBase* body = dinoBase.get())
    if (DinoAnimation* animation = body->dinoAnimation.get()) animation->SetAttack();
  StartCoroutine(WaitAndTakeDamage());
}

eng::Routine DinoAttack::WaitAndTakeDamage() {
  // The delay is counted in physics steps, not drawn frames: 10 steps of 0.02 seconds wait 0.2
  // seconds at any frame rate.
  co_await eng::WaitForSeconds{static_cast<float>(framesToWait) * eng::Time::fixedDeltaTime()};
  DamageArea();
  // Runs for every attack, including one that hit nobody.
  AttackCounting();
  co_await eng::WaitForSeconds{attackTotalDuration};
  // Both flags change with no wait between them, so no new attack can slip in before the cooldown.
  // A delay of 0.2, a duration of 1 and a cooldown of 2 allow the next attack after about 3.2
  // seconds.
  isAttacking = false;
  isAttackCooldown = true;
  co_await eng::WaitForSeconds{attackCooldownTime};
  isAttackCooldown = false;
}

void DinoAttack::DamageArea() {
  const HitBoxArea* area = damageArea.get();
  DinoBase* self = dinoBase.get();
  if (!area || !self) return;
  DINO_TEAM team = self->GetDinoTeam();
  eng::Vec3 center = area->transform().position();
  // The box query is given half sizes: a box of 2 by 2 by 4 is passed as 1 by 1 by 2.
  std::vector<eng::Collider*> found = area->areaType == HitBoxArea::AREA_TYPE::SPHERE
                                          ? eng::Physics::OverlapSphere(center, area->radiusSize)
                                          : eng::Physics::OverlapBox(center, area->boxSize * 0.5f);
  std::vector<HealthClass*> targets;
  for (eng::Collider* collider : found) {
    eng::GameObject* body = collider->gameObject();
    HealthClass* health = body->GetComponent<HealthClass>();
    if (!health) continue;
    const DinoBody* dino = body->GetComponent<DinoBody>();
    // Dinos are hit when their team differs. A body that is no dino is hit if it is the player and
    // the attacker is not on the player's team; other bodies with health are passed over.
    bool target = dino ? dino->GetDinoTeam() != team : (body->GetComponent<PlayerBody>() && team != DINO_TEAM::PLAYER);
    // A body with several colliders inside the area still takes one hit.
    if (target && std::find(targets.begin(), targets.end(), health) == targets.end()) targets.push_back(health);
  }
  if (!targets.empty()) ApplyDamageClass::Apply(dinoDamage, targets);
}

void DinoAttack::AttackCounting() {
  // The counter indexes the table of switch chances. With 0.1 and 0.5, a counter of 0 switches one
  // time in ten, 1 switches half the time, and 2 or more lies past the end and always switches. An
  // empty table switches after each attack.
  size_t index = static_cast<size_t>(std::max(0, attackSameTargetCounter));
  if (index >= chanceSwitchTarget.size()) {
    SwitchDifferentTarget();
  } else {
    float r = eng::Random::Value();
    if (r <= chanceSwitchTarget[index]) SwitchDifferentTarget();
  }
  attackSameTargetCounter += 1;
}

void DinoAttack::SwitchDifferentTarget() {
  attackSameTargetCounter = 0;
  if (DinoBase* body = dinoBase.get())
    if (DinoAI* ai = body->dinoAI.get()) ai->SwitchDiffirentTarget();
}
