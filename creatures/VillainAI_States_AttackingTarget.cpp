/*
 * Walks a villain up to its target and strikes once it is close enough. Every update chooses
 * between the player and the current dino, refreshes the agent's destination because the target
 * can move, and then either strikes or keeps walking. It never picks a dino itself: it asks
 * Villain_AI to switch, which enters this state again with another target or sends the villain
 * away.
 */
#include "creatures/VillainAI_States_AttackingTarget.h"

#include "creatures/VillainVillager.h"
#include "creatures/Villain_AI.h"
#include "creatures/Villain_Animation.h"
#include "ranch/DinoShelter.h"

void VillainAI_States_AttackingTarget::EnterState(Villain_AI* brain) {
  ai = brain;
  villain = brain->villain;
}

void VillainAI_States_AttackingTarget::ExitState(Villain_AI* brain) {
  ai = brain;
  villain = brain->villain;
}

bool VillainAI_States_AttackingTarget::InReach() const {
  const Villain_AI* brain = ai.get();
  const eng::NavMeshAgent* agent = brain ? brain->agent.get() : nullptr;
  // The comparison is strict: with a stopping distance of 2, a path of 1.9 is in reach and one of
  // 2 is not. Without an agent nothing is in reach.
  return agent && agent->remainingDistance() < agent->stoppingDistance();
}

void VillainAI_States_AttackingTarget::StrikeAndTurn() {
  // Not checked for null here: UpdateState has already done so before it calls this.
  VillainVillager* v = villain.get();
  if (Villain_Animation* anim = v->anim.get()) anim->SetStopWalking();
  v->AttackingTarget();
  if (Villain_AI* brain = ai.get()) brain->TurnToDestination();
}

void VillainAI_States_AttackingTarget::UpdateState() {
  Villain_AI* brain = ai.get();
  VillainVillager* v = villain.get();
  if (!brain || !v) return;
  eng::NavMeshAgent* agent = brain->agent.get();
  Villain_Animation* anim = v->anim.get();

  if (brain->isAttackedByPlayer) {
    // Once the player has hurt it, the villain stays on the player.
    const eng::GameObject* player = brain->playerAttack.get();
    // With the player's object gone the villain leaves rather than going back to the dinos.
    if (!player) {
      brain->SwitchStateLeavingPlace();
      return;
    }
    if (agent) agent->SetDestination(player->transform().position());
    if (InReach()) {
      StrikeAndTurn();
      eng::Log::DebugWarning("B ATTACK STOP WALK");
    } else {
      if (anim) anim->SetWalk();
      eng::Log::DebugWarning("B ATTACK & WALK");
    }
    return;
  }

  const DinoShelter* dino = brain->targetDino.get();
  if (!dino) {
    brain->SwitchStateLeavingPlace();
    return;
  }
  if (!dino->dinoStatus || dino->dinoStatus->currentHealth <= 0) {
    brain->SwitchStateAttackingDino();
    // The switch has replaced the brain's targetDino, while the local dino still points to the
    // fallen one, so this update must end here.
    return;
  }
  if (agent) agent->SetDestination(dino->transform().position());
  if (InReach())
    StrikeAndTurn();
  else if (anim)
    anim->SetWalk();
}
