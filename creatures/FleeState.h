#pragma once
// Flee: run straight away from the threat for a while.
#include "creatures/AIState.h"
#include "engine/nav/NavMeshAgent.h"

class FleeState : public AIState {
 public:
  // How far ahead the flight aims.
  static constexpr float kFleeDistance = 10;
  eng::Handle<DinoAI> dinoAI;
  eng::Handle<eng::GameObject> threat;
  eng::Handle<eng::NavMeshAgent> agent;
  float fleeSpeedMultiplier = 1.3f;
  float defaultSpeed = 0;
  float fleeDuration = 3;
  float fleeTimer = 0;

  void Awake() override;
  void EnterState(DinoAI* ai) override;
  void UpdateState() override;
  void ExitState(DinoAI* ai) override;

  static void Reflect(eng::FieldList<FleeState>& f) {
    f.Field("fleeSpeedMultiplier", &FleeState::fleeSpeedMultiplier).Field("fleeDuration", &FleeState::fleeDuration);
  }
};
