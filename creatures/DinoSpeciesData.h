#pragma once
// The species tuning on the root of every species model template: the
// model's animator and hit box, mount points, the awareness and attack
// radii, the basic attack's area and timing.
#include "creatures/HitBoxArea.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"

class DinoSpeciesData : public eng::Component {
 public:
  eng::Handle<eng::Animator> anim;
  eng::Handle<eng::BoxCollider> colHitBox;
  eng::Handle<eng::GameObject> notificationParticleParent;
  eng::Handle<eng::GameObject> mountPositionParent;
  eng::Handle<HitBoxArea> idleAwarenessRadius;
  eng::Handle<HitBoxArea> triggerAttackRadius;
  eng::Handle<HitBoxArea> basicAttackHitBox;
  float cooldownAttack = 3;
  int delayFrameAnimationToCallDamage = 20;
  float attackTotalDuration = 2;

  static void Reflect(eng::FieldList<DinoSpeciesData>& f) {
    f.Field("anim", &DinoSpeciesData::anim)
        .Field("colHitBox", &DinoSpeciesData::colHitBox)
        .Field("notificationParticleParent", &DinoSpeciesData::notificationParticleParent)
        .Field("mountPositionParent", &DinoSpeciesData::mountPositionParent)
        .Field("idleAwarenessRadius", &DinoSpeciesData::idleAwarenessRadius)
        .Field("triggerAttackRadius", &DinoSpeciesData::triggerAttackRadius)
        .Field("basicAttackHitBox", &DinoSpeciesData::basicAttackHitBox)
        .Field("cooldownAttack", &DinoSpeciesData::cooldownAttack)
        .Field("delayFrameAnimationToCallDamage", &DinoSpeciesData::delayFrameAnimationToCallDamage)
        .Field("attackTotalDuration", &DinoSpeciesData::attackTotalDuration);
  }
};
