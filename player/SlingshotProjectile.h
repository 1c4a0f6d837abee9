#pragma once
// A slingshot stone: damages the first enemy dino (or villain) it touches,
// makes it the player's attack target and is gone; anything else it touches
// first uses up its hit, and it is removed a few seconds later.
#include "creatures/DamageClass.h"
#include "engine/runtime/Runtime.h"

class HealthClass;

class SlingshotProjectile : public eng::Component {
 public:
  // The shot's own damage, copied when it was fired: a later shot with
  // another charge does not change what this stone deals.
  DamageClass damage;
  bool hasHit = false;
  // A stone that never touches anything (shot at the sky) would otherwise
  // stay in the world for ever.
  float lifeTime = 10.0f;

  static constexpr float kDestroyAfterContact = 3.0f;

  void Set(const DamageClass& dmg);
  void ApplyDamage(HealthClass* target);
  void DestroyProjectile();
  void DestroyProjectile(float delayTime);

  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  static void Reflect(eng::FieldList<SlingshotProjectile>& f);

 private:
  void Contact(eng::GameObject* other, bool isTrigger);
  float age_ = 0;
};
