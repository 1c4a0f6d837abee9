#pragma once
// Chase: run after the threat until it is in range of an attack or gone.
#include "creatures/AIState.h"

class ChaseState : public AIState {
 public:
  eng::Handle<DinoAI> dinoAI;
  float chaseRadius = 10;
  float rangeOfAttack = 0;
  float defaultStoppingDistance = 0;
  float chaseSpeedMultiplier = 1;
  float defaultSpeed = 0;
  eng::Handle<eng::GameObject> target;

  void Awake() override;
  void EnterState(DinoAI* ai) override;
  void UpdateState() override;
  void ExitState(DinoAI* ai) override;

  static void Reflect(eng::FieldList<ChaseState>& f) {
    f.Field("chaseRadius", &ChaseState::chaseRadius)
        .Field("rangeOfAttack", &ChaseState::rangeOfAttack)
        .Field("chaseSpeedMultiplier", &ChaseState::chaseSpeedMultiplier);
  }
};
