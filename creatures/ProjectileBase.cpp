/*
 * Ages a shot, moves it and settles what its first touch does. SetDamage arms it with the blow and
 * the shooter's team, Launch stores the aim and start points, and from then on Update and the
 * physics callbacks work on their own. hasHit links them: the first touch that counts sets it, and
 * later touches are ignored until SetDamage clears it. The straight-flying variant adds motion to
 * the base's ageing and ends on a solid collision, which the base ignores.
 */
#include "creatures/ProjectileBase.h"

#include "creatures/ApplyDamageClass.h"
#include "creatures/DamageBodies.h"
#include "creatures/HealthClass.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

void ProjectileBase::Reflect(eng::FieldList<ProjectileBase>& f) {
  f.Field("bulletSpeed", &ProjectileBase::bulletSpeed)
      .Field("team", &ProjectileBase::team)
      .Field("damage", &ProjectileBase::damage)
      .Field("lifeTime", &ProjectileBase::lifeTime);
}

void Projectile_DirectStraightToTarget::Reflect(eng::FieldList<Projectile_DirectStraightToTarget>& f) {
  f.Inherit<ProjectileBase>();
}

void ProjectileBase::SetDamage(const DamageClass& dmg, DINO_TEAM shooterTeam) {
  damage = dmg;
  team = shooterTeam;
  hasHit = false;
}

void ProjectileBase::Launch(eng::Vec3 target, eng::Vec3 source) {
  targetPosition = target;
  sourcePosition = source;
}

void ProjectileBase::Launch(eng::GameObject* follow, eng::Vec3 source) {
  targetFollow = follow;
  sourcePosition = source;
}

void ProjectileBase::Update() {
  age_ += eng::Time::deltaTime();
  if (age_ >= lifeTime) DestroyProjectile();
}

void ProjectileBase::OnTriggerEnter(eng::Collider* other) {
  if (hasHit || !other) return;
  eng::GameObject* go = other->gameObject();
  // A volley converges on one aim point: its shots touching one another is
  // no hit on anything.
  if (go->GetComponent<ProjectileBase>()) return;
  // Health is looked up on the touched object itself. A dino is matched by team, the player by
  // tag, so an ENEMY shot can hurt both while other teams' shots pass over the player.
  if (HealthClass* health = go->GetComponent<HealthClass>()) {
    const DinoBody* dino = go->GetComponent<DinoBody>();
    const bool otherTeamDino = dino && dino->GetDinoTeam() != team;
    const bool enemyHitsPlayer = team == DINO_TEAM::ENEMY && go->CompareTag("Player");
    if (otherTeamDino || enemyHitsPlayer) ApplyDamage(health);
  }
  // Set even when nobody was hurt: a shot that first touches a teammate does no harm to a foe
  // behind it.
  hasHit = true;
}

void ProjectileBase::OnCollisionEnter(const eng::Collision& /*collision*/) {}

void ProjectileBase::ApplyDamage(HealthClass* target) {
  ApplyDamageClass::Apply(damage, target);
  // The shooter may be gone by the time its shot lands, so an empty handle is logged as Null.
  eng::GameObject* source = damage.damageSource.get();
  eng::Log::Debug((source ? source->name() : std::string("Null")) + " BULLET HIT: " + target->gameObject()->name());
  DestroyProjectile();
}

void ProjectileBase::DestroyProjectile() { eng::Destroy(gameObject()); }

void Projectile_DirectStraightToTarget::Launch(eng::Vec3 target, eng::Vec3 source) {
  ProjectileBase::Launch(target, source);
  isMoving = true;
}

void Projectile_DirectStraightToTarget::Update() {
  ProjectileBase::Update();
  if (!isMoving) return;
  const eng::Vec3 d = targetPosition - sourcePosition;
  const float length = glm::length(d);
  // Points closer than 1e-5 give a zero direction instead of a division by almost nothing.
  // Otherwise the length is 1, so at speed 10 a frame of 0.02 s moves the shot 0.2 units.
  const eng::Vec3 direction = length > 1e-5f ? d / length : eng::Vec3(0, 0, 0);
  transform().SetPosition(transform().position() + direction * bulletSpeed * eng::Time::deltaTime());
}

void Projectile_DirectStraightToTarget::OnCollisionEnter(const eng::Collision& /*collision*/) {
  isMoving = false;
  DestroyProjectile();
}
