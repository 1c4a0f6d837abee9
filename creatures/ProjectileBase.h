#pragma once
// A dino's projectile: hurts the first body of another team it touches
// (the player only for an enemy's shot). A touch of anything else uses up
// its hit; a solid collision ends it; one that touches nothing is removed
// after its lifetime.
#include "core/data/GameEnums.h"
#include "creatures/DamageClass.h"
#include "engine/runtime/Runtime.h"

class HealthClass;

class ProjectileBase : public eng::Component {
 public:
  float bulletSpeed = 10;
  bool hasHit = false;
  DINO_TEAM team = DINO_TEAM::ENEMY;
  DamageClass damage;
  eng::Handle<eng::GameObject> targetFollow;
  eng::Vec3 sourcePosition{0, 0, 0};
  eng::Vec3 targetPosition{0, 0, 0};
  // Without it a shot that misses everything would fly for ever.
  float lifeTime = 8;

  void SetDamage(const DamageClass& dmg, DINO_TEAM shooterTeam);
  virtual void Launch(eng::Vec3 target, eng::Vec3 source);
  virtual void Launch(eng::GameObject* follow, eng::Vec3 source);
  void OnTriggerEnter(eng::Collider* other) override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  virtual void ApplyDamage(HealthClass* target);
  virtual void DestroyProjectile();

  void Update() override;
  static void Reflect(eng::FieldList<ProjectileBase>& f);

 private:
  float age_ = 0;
};

// Flies along the line fixed at launch, not homing, until it hits.
class Projectile_DirectStraightToTarget : public ProjectileBase {
 public:
  bool isMoving = false;
  void Launch(eng::Vec3 target, eng::Vec3 source) override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void Update() override;
  static void Reflect(eng::FieldList<Projectile_DirectStraightToTarget>& f);
};
