/*
 * Carries a stone from firing to its first contact that counts, or to the end of its life. Both
 * physics callbacks end in Contact, which lets the stone pass, damages the target or spends the
 * stone, and hasHit keeps later contacts from counting. Set has to hand over the shot's damage
 * before then.
 */
#include "player/SlingshotProjectile.h"

#include "creatures/ApplyDamageClass.h"
#include "creatures/DinoBase.h"
#include "creatures/HealthClass.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerManager.h"
#include "player/SlingshotTarget.h"

void SlingshotProjectile::Reflect(eng::FieldList<SlingshotProjectile>& f) {
  f.Field("damage", &SlingshotProjectile::damage)
      .Field("hasHit", &SlingshotProjectile::hasHit)
      .Field("lifeTime", &SlingshotProjectile::lifeTime);
}

void SlingshotProjectile::Set(const DamageClass& dmg) {
  damage = dmg;
  hasHit = false;
}

// Age matters only until a contact, which schedules its own removal: a stone that lands at 9 s
// stays until 12 s, not 10.
void SlingshotProjectile::Update() {
  age_ += eng::Time::deltaTime();
  if (!hasHit && age_ >= lifeTime) DestroyProjectile();
}

void SlingshotProjectile::OnTriggerEnter(eng::Collider* other) {
  if (other) Contact(other->gameObject(), true);
}

void SlingshotProjectile::OnCollisionEnter(const eng::Collision& collision) { Contact(collision.gameObject, false); }

void SlingshotProjectile::Contact(eng::GameObject* other, bool isTrigger) {
  if (hasHit || !other) return;
  HealthClass* health = other->GetComponent<HealthClass>();
  // A trigger is no body: unless it is something to hit, the stone flies on
  // through it (a pen's target over its fence).
  if (isTrigger && !health) return;
  if (health) {
    if (DinoBase* dino = other->GetComponent<DinoBase>()) {
      // A dino outside the enemy team takes no damage, but the stone is removed at once.
      if (dino->IsEnemyTeam())
        ApplyDamage(health);
      else
        DestroyProjectile();
    } else if (isTrigger && other->GetComponent<SlingshotTarget>()) {
      // Villains are hit through their trigger only.
      ApplyDamage(health);
    }
  }
  // Also reached after damage was dealt, so it relies on Destroy keeping the object alive until
  // this call returns. A solid contact with a villain ends here too, without damage.
  hasHit = true;
  DestroyProjectile(kDestroyAfterContact);
}

void SlingshotProjectile::ApplyDamage(HealthClass* target) {
  ApplyDamageClass::Apply(damage, target);
  if (PlayerManager* pm = PlayerManager::instance.get())
    if (PlayerAttackStatus* status = pm->attackStatus.get()) status->SetTarget(target);
  DestroyProjectile();
}

void SlingshotProjectile::DestroyProjectile() { eng::Destroy(gameObject()); }

void SlingshotProjectile::DestroyProjectile(float delayTime) { eng::Destroy(gameObject(), delayTime); }
