/*
 * Sends the nav agent after DinoAI's threat at a scaled speed, until the remaining path is short
 * enough to attack or the straight distance exceeds chaseRadius. The agent's speed and stopping
 * distance are borrowed: read on entry, put back on exit.
 */
#include "creatures/ChaseState.h"

#include "creatures/DinoAI.h"

void ChaseState::Awake() {
  if (!dinoAI) dinoAI = GetComponentInParent<DinoAI>();
}

void ChaseState::EnterState(DinoAI* ai) {
  dinoAI = ai;
  ai->stateSTATUS = "CHASE";
  ai->StartWalk();
  target = ai->threat;
  eng::NavMeshAgent* agent = ai->agent.get();
  if (agent) {
    // Must be read before the lines below overwrite them. With speed 4 and multiplier 1.5 the
    // chase runs at 6, and exit restores 4, so entering chase again does not multiply twice.
    defaultSpeed = agent->speed();
    defaultStoppingDistance = agent->stoppingDistance();
  }
  eng::GameObject* t = target.get();
  if (!agent || !t) {
    eng::Log::DebugError("Agent or target not assigned!");
    return;
  }
  agent->SetSpeed(defaultSpeed * chaseSpeedMultiplier);
  agent->SetStoppingDistance(rangeOfAttack);
  agent->SetDestination(t->transform().position());
}

void ChaseState::UpdateState() {
  DinoAI* ai = dinoAI.get();
  if (!ai) return;
  target = ai->threat;
  eng::GameObject* t = ai->PursuedThreatOrIdle();
  if (!t) return;
  eng::Vec3 targetPosition = t->transform().position();
  eng::NavMeshAgent* agent = ai->agent.get();
  if (agent) {
    agent->SetDestination(targetPosition);
    if (agent->remainingDistance() <= rangeOfAttack) ai->SwitchAttackState();
  }
  if (eng::Distance(transform().position(), targetPosition) > chaseRadius) ai->SwitchIdleState();
}

void ChaseState::ExitState(DinoAI* ai) {
  if (eng::NavMeshAgent* agent = ai->agent.get()) {
    agent->SetSpeed(defaultSpeed);
    agent->SetStoppingDistance(defaultStoppingDistance);
  }
}
