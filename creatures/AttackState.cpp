/*
 * Holds a dino on DinoAI's current threat, which is read afresh each update: inside attackRadius
 * it strikes and turns, out to chaseRadius it follows, and beyond that it hands control back to
 * idle.
 */
#include "creatures/AttackState.h"

#include "creatures/DinoAI.h"

void AttackState::Awake() {
  if (!dinoAI) dinoAI = GetComponentInParent<DinoAI>();
}

void AttackState::EnterState(DinoAI* ai) {
  dinoAI = ai;
  agent = ai->agent;
  ai->stateSTATUS = "ATTACK";
  target = ai->threat;
  eng::NavMeshAgent* a = agent.get();
  eng::GameObject* t = target.get();
  if (!a || !t) {
    eng::Log::DebugError("Agent or target not assigned!");
    return;
  }
  a->SetStoppingDistance(attackRadius);
  a->SetDestination(t->transform().position());
}

void AttackState::UpdateState() {
  DinoAI* ai = dinoAI.get();
  if (!ai) return;
  target = ai->threat;
  eng::GameObject* t = ai->PursuedThreatOrIdle();
  if (!t) return;
  eng::Transform& self = ai->transform();
  eng::Vec3 targetPosition = t->transform().position();
  float distance = eng::Distance(self.position(), targetPosition);
  if (distance < attackRadius) {
    ai->StartAttack();
    eng::Vec3 direction = targetPosition - self.position();
    direction.y = 0;
    // When the target is straight above or below, the flattened direction is zero, and normalizing
    // that would give NaN. With a 0.02 s frame the blend covers 0.02 * 5 = 0.1 of the remaining
    // turn.
    if (direction != eng::Vec3(0)) {
      eng::Quat look = eng::LookRotation(glm::normalize(direction));
      self.SetRotation(glm::slerp(self.rotation(), look, eng::Time::deltaTime() * kTurnRate));
    }
  } else if (distance <= chaseRadius) {
    if (eng::NavMeshAgent* a = agent.get()) a->SetDestination(targetPosition);
  } else {
    ai->SwitchIdleState();
  }
}
