/*
 * Holds one attack target and clears it on a repeating timer or when it gets too far away. Every
 * change of target made here goes through SetTarget, which tells the player manager's listeners.
 */
#include "player/PlayerAttackStatus.h"

#include "creatures/HealthClass.h"
#include "player/PlayerManager.h"

void PlayerAttackStatus::Reflect(eng::FieldList<PlayerAttackStatus>& f) {
  f.Field("playerManager", &PlayerAttackStatus::playerManager)
      .Field("radiusTargetOutOfRange", &PlayerAttackStatus::radiusTargetOutOfRange)
      .Field("cooldownResetTarget", &PlayerAttackStatus::cooldownResetTarget)
      .Callable("ToggleDinoAggressive", &PlayerAttackStatus::ToggleDinoAggressive);
}

void PlayerAttackStatus::Awake() {
  if (!playerManager) playerManager = GetComponent<PlayerManager>();
  isDinoAggressive = true;
  cooldownTimer = cooldownResetTarget;
}

void PlayerAttackStatus::Start() {
  if (!playerManager) playerManager = GetComponent<PlayerManager>();
}

void PlayerAttackStatus::SetTarget(HealthClass* target) {
  HealthClass* current = attackingTarget.get();
  // The event goes out before attackingTarget is updated, so a listener that calls GetTarget still
  // sees the former one. With no current target it is raised even for null, so listeners must
  // accept repeated nulls.
  if (!current || current != target)
    if (PlayerManager* pm = playerManager.get()) pm->OnTargetChanged.Invoke(target);
  attackingTarget = target;
}

void PlayerAttackStatus::ToggleDinoAggressive() {
  isDinoAggressive = !isDinoAggressive;
  if (PlayerManager* pm = playerManager.get()) pm->OnDinoAggressiveChanged.Invoke(isDinoAggressive);
}

void PlayerAttackStatus::FixedUpdate() {
  cooldownTimer -= eng::Time::fixedDeltaTime();
  // Setting a target does not restart the timer. With a 5 second period, a target set 4 seconds in
  // is dropped 1 second later.
  if (cooldownTimer <= 0) {
    SetTarget(nullptr);
    cooldownTimer = cooldownResetTarget;
  }
  HealthClass* target = attackingTarget.get();
  if (target && eng::Distance(target->transform().position(), transform().position()) > radiusTargetOutOfRange)
    SetTarget(nullptr);
}
