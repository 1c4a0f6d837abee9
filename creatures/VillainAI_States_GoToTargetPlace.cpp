/*
 * Takes the villain to a place and tells Villain_AI when it has arrived. Entering sends the agent
 * off and sets the flag without which updates do nothing; leaving the state clears it. Until
 * arrival, updates keep the walking or running animation going.
 */
#include "creatures/VillainAI_States_GoToTargetPlace.h"

#include "creatures/HealthClass.h"
#include "creatures/VillainVillager.h"
#include "creatures/Villain_AI.h"
#include "creatures/Villain_Animation.h"

void VillainAI_States_GoToTargetPlace::EnterState(Villain_AI* brain) {
  ai = brain;
  villain = brain->villain;
  const VillainVillager* v = villain.get();
  const eng::GameObject* place = v ? v->placeToGo.get() : nullptr;
  if (eng::NavMeshAgent* agent = brain->agent.get(); agent && place)
    agent->SetDestination(place->transform().position());
  hasSetDestination = true;
}

void VillainAI_States_GoToTargetPlace::ExitState(Villain_AI*) { hasSetDestination = false; }

void VillainAI_States_GoToTargetPlace::UpdateState() {
  if (!hasSetDestination) return;
  Villain_AI* brain = ai.get();
  VillainVillager* v = villain.get();
  if (!brain || !v) return;
  const eng::NavMeshAgent* agent = brain->agent.get();
  Villain_Animation* anim = v->anim.get();
  // With no agent the path counts as finished, so arrival rests on the distance test alone.
  const float remaining = agent ? agent->remainingDistance() : 0.0f;
  // Both tests must pass: with 1.5 of path left, a villain 2.5 from the place has arrived, but one
  // 4 away keeps going.
  if (remaining < kArrivalRemaining && CheckIfNearATarget()) {
    if (anim) anim->SetStopWalking();
    brain->ArriveAtPlace();
    // Returning here keeps the walk animation from restarting after the AI has been told of the
    // arrival.
    return;
  }
  if (!anim) return;
  if (brain->isLeaving)
    anim->SetRun();
  else
    anim->SetWalk();
}

bool VillainAI_States_GoToTargetPlace::CheckIfNearATarget() const {
  const Villain_AI* brain = ai.get();
  const VillainVillager* v = villain.get();
  if (!brain || !v) return false;
  const eng::Vec3 here = transform().position();
  auto near = [&](const eng::GameObject* go) {
    return go && eng::Distance(here, go->transform().position()) < kArrivalRadius;
  };
  const HealthClass* h = v->health.get();
  // A villain hurt by the player is measured against the player while its health share is above
  // the flee limit; at or below it, the places count again.
  if (brain->isAttackedByPlayer && h && h->GetPercentHP() > Villain_AI::kFleeHealthShare)
    return near(brain->playerAttack.get());
  return near(brain->isLeaving ? v->placeToLeave.get() : v->placeToGo.get());
}
