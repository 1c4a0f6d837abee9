/*
 * Sends a fixed hit through DamageClass, with the source and target taken from reflected fields.
 * With no target set, the hit does nothing.
 */
#pragma once
// Developer aid: a button deals 10 damage to a chosen body.
#include "creatures/DamageClass.h"
#include "creatures/HealthClass.h"
#include "engine/runtime/Runtime.h"

class DebugApplyDamage : public eng::Component {
 public:
  eng::Handle<eng::GameObject> dmgSource;
  // Its source and amount are overwritten by each ApplyDamage call, so values set on it beforehand
  // have no effect.
  DamageClass dmg;
  eng::Handle<HealthClass> targetHealth;

  void ApplyDamage() { dmg.ApplyDamage(dmgSource.get(), 10, targetHealth.get()); }

  static void Reflect(eng::FieldList<DebugApplyDamage>& f) {
    f.Field("dmgSource", &DebugApplyDamage::dmgSource)
        .Field("dmg", &DebugApplyDamage::dmg)
        .Field("targetHealth", &DebugApplyDamage::targetHealth)
        .Callable("ApplyDamage", &DebugApplyDamage::ApplyDamage);
  }
};
