#pragma once
// The player's current attack target, which the player's dinos chase, and
// the switch between attacking and patrolling.
#include "engine/runtime/Runtime.h"

class PlayerManager;
class HealthClass;

class PlayerAttackStatus : public eng::Component {
 public:
  eng::Handle<PlayerManager> playerManager;
  float radiusTargetOutOfRange = 30;
  float cooldownResetTarget = 5;
  float cooldownTimer = 0;
  bool isDinoAggressive = true;
  eng::Handle<HealthClass> attackingTarget;

  HealthClass* GetTarget() const { return attackingTarget.get(); }
  void SetTarget(HealthClass* target);
  void ToggleDinoAggressive();

  void Awake() override;
  void Start() override;
  // The target is dropped at every mark of the reset timer (however recent
  // it is) and as soon as it is out of range.
  void FixedUpdate() override;
  static void Reflect(eng::FieldList<PlayerAttackStatus>& f);
};
