#pragma once
// Damage over a time span: a short-lived object that hits, each frame, one
// new target inside an area, each target at most once per reset interval.
#include <vector>

#include "creatures/DamageClass.h"
#include "creatures/HitBoxArea.h"
#include "engine/runtime/Runtime.h"

class HealthClass;

struct ContinuousDamageStruct {
  eng::Handle<HitBoxArea> damageArea;
  DamageClass damageClass;
  float damageDuration = 0;       // seconds the dealer keeps hitting
  float damageIntervalReset = 0;  // seconds after which hit targets may be hit again

  static void Reflect(eng::FieldList<ContinuousDamageStruct>& f) {
    f.Field("damageArea", &ContinuousDamageStruct::damageArea)
        .Field("damageClass", &ContinuousDamageStruct::damageClass)
        .Field("damageDuration", &ContinuousDamageStruct::damageDuration)
        .Field("damageIntervalReset", &ContinuousDamageStruct::damageIntervalReset);
  }
};

class DamageContinuousDealer : public eng::Component {
 public:
  eng::Handle<HitBoxArea> damageArea;
  DamageClass damageClass;
  float damageDuration = 0;
  float damageIntervalReset = 0;
  std::vector<eng::Handle<HealthClass>> hittedTarget;

  // Becomes a child of `dealer` (so it ends with it) and starts hitting at once.
  void ApplyDamage(eng::GameObject* dealer, const ContinuousDamageStruct& damage);

 private:
  eng::Routine DealingContinousDamageAround();
  void CountdownResetInterval(float dt);
  float remaining_ = 0;
  float resetCountdown_ = 0;
};
