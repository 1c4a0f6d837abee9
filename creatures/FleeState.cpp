/*
 * Picks one destination on entry and then only counts down to idle; the path is not aimed again if
 * the threat moves.
 */
#include "creatures/FleeState.h"

#include "creatures/DinoAI.h"

void FleeState::Awake() {
  if (!dinoAI) dinoAI = GetComponentInParent<DinoAI>();
}

void FleeState::EnterState(DinoAI* ai) {
  dinoAI = ai;
  agent = ai->agent;
  ai->stateSTATUS = "FLEE";
  ai->StartWalk();
  threat = ai->threat;
  eng::NavMeshAgent* a = agent.get();
  // Read before the multiplier is applied, so that ExitState can put it back and repeated flights
  // do not compound the speed.
  if (a) defaultSpeed = a->speed();
  eng::GameObject* t = threat.get();
  if (!a || !t) {
    eng::Log::DebugError("Agent or threat not assigned!");
    return;
  }
  eng::Vec3 away = transform().position() - t->transform().position();
  float length = glm::length(away);
  // When both stand on the same spot there is no direction to take; zero avoids a division by
  // zero.
  eng::Vec3 direction = length > 1e-5f ? away / length : eng::Vec3(0);
  a->SetSpeed(fleeSpeedMultiplier * defaultSpeed);
  a->SetDestination(transform().position() + direction * kFleeDistance);
  fleeTimer = fleeDuration;
}

void FleeState::UpdateState() {
  DinoAI* ai = dinoAI.get();
  if (!ai) return;
  if (fleeTimer <= 0) {
    ai->SwitchIdleState();
    return;
  }
  fleeTimer -= eng::Time::deltaTime();
}

void FleeState::ExitState(DinoAI* /*ai*/) {
  if (eng::NavMeshAgent* a = agent.get()) a->SetSpeed(defaultSpeed);
}
