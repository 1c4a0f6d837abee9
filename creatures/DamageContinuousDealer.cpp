#include "creatures/DamageContinuousDealer.h"

#include "creatures/ApplyDamageClass.h"
#include "creatures/HealthClass.h"

void DamageContinuousDealer::ApplyDamage(eng::GameObject* dealer, const ContinuousDamageStruct& damage) {
  if (dealer) transform().SetParent(&dealer->transform(), false);
  damageArea = damage.damageArea;
  damageClass = damage.damageClass;
  damageDuration = damage.damageDuration;
  damageIntervalReset = damage.damageIntervalReset;
  StartCoroutine(DealingContinousDamageAround());
}

eng::Routine DamageContinuousDealer::DealingContinousDamageAround() {
  remaining_ = damageDuration;
  resetCountdown_ = damageIntervalReset;
  while (true) {
    // Tested before the hit, so a duration of 0 deals nothing, while 0.05 with frames of 0.1
    // seconds still gets one try.
    if (!(remaining_ > 0)) {
      world().Destroy(gameObject());
      co_return;
    }
    if (HealthClass* hit = ApplyDamageClass::ApplyDamageArea(hittedTarget, damageArea.get(), damageClass))
      hittedTarget.emplace_back(hit);
    float dt = eng::Time::deltaTime();
    CountdownResetInterval(dt);
    remaining_ -= dt;
    co_await eng::NextFrame{};
  }
}

void DamageContinuousDealer::CountdownResetInterval(float dt) {
  if (!(resetCountdown_ > 0)) return;
  resetCountdown_ -= dt;
  // Landing exactly on 0 ends the interval as well; otherwise the countdown
  // would stop there with the hit list full, and nobody would be hit again.
  if (resetCountdown_ <= 0) {
    resetCountdown_ = damageIntervalReset;
    hittedTarget.clear();
  }
}
