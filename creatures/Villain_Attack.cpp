/*
 * Times the blows: Attacking runs the cooldown, DoAttack starts the swing and the Blow coroutine
 * lands the hit partway through. flagDoAttack stays set until Blow ends, so swings started by
 * Attacking cannot overlap and the cooldown runs only between them.
 */
#include "creatures/Villain_Attack.h"

#include "creatures/ApplyDamageClass.h"
#include "creatures/HealthClass.h"
#include "creatures/VillainVillager.h"
#include "creatures/Villain_AI.h"
#include "creatures/Villain_Animation.h"
#include "ranch/DinoShelter.h"

void Villain_Attack::Reflect(eng::FieldList<Villain_Attack>& f) {
  f.Field("dmg", &Villain_Attack::dmg)
      .Field("atkCooldown", &Villain_Attack::atkCooldown)
      .Field("frameToWait", &Villain_Attack::frameToWait)
      .Field("attackTotalDuration", &Villain_Attack::attackTotalDuration);
}

void Villain_Attack::Awake() {
  villain = GetComponent<VillainVillager>();
  if (!dmg.damageSource) dmg.damageSource = gameObject();
}

void Villain_Attack::Attacking() {
  if (flagDoAttack) return;
  currentAtkCooldown -= eng::Time::deltaTime();
  // The cooldown starts at 0 by default, so the first call with time elapsed strikes at once.
  if (currentAtkCooldown < 0) {
    DoAttack();
    currentAtkCooldown = atkCooldown;
  }
}

void Villain_Attack::DoAttack() {
  flagDoAttack = true;
  if (VillainVillager* v = villain.get())
    if (Villain_Animation* anim = v->anim.get()) anim->SetAttack();
  StartCoroutine(Blow());
}

eng::Routine Villain_Attack::Blow() {
  // Ten frames at a 0.02 s physics step make a 0.2 s wait.
  co_await eng::WaitForSeconds{static_cast<float>(frameToWait) * eng::Time::fixedDeltaTime()};
  VillainVillager* v = villain.get();
  Villain_AI* brain = v ? v->ai.get() : nullptr;
  // The target is chosen after the wait, so a player who hits the villain during the wind-up
  // receives this blow.
  if (brain && brain->isAttackedByPlayer) {
    eng::GameObject* player = brain->playerAttack.get();
    ApplyDamageClass::Apply(dmg, player ? player->GetComponent<HealthClass>() : nullptr);
  } else if (brain) {
    if (DinoShelter* dino = brain->targetDino.get()) dino->TakeDamage(dmg);
  }
  co_await eng::WaitForSeconds{attackTotalDuration};
  flagDoAttack = false;
}
