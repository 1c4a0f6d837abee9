/*
 * Sends the navigation agent to the target's current position on every update, so a moving target
 * is followed, and switches between idle and moving animation by the distance left.
 */
#include "quests/NPC_FollowTarget.h"

#include "quests/NPCDialog.h"

void NPC_FollowTarget::Reflect(eng::FieldList<NPC_FollowTarget>& f) {
  f.Field("isFollowingPlayer", &NPC_FollowTarget::isFollowingPlayer)
      .Field("isRunningAnimation", &NPC_FollowTarget::isRunningAnimation)
      .Field("target", &NPC_FollowTarget::target);
}

void NPC_FollowTarget::Awake() {
  if (!npc) npc = GetComponent<NPCDialog>();
  if (!agent) agent = GetComponent<eng::NavMeshAgent>();
}

void NPC_FollowTarget::Start() {
  // A player that is found replaces an assigned target; if none is found, the assigned one stays.
  if (isFollowingPlayer)
    if (eng::GameObject* p = eng::GameObject::FindWithTag("Player")) target = p;
}

void NPC_FollowTarget::Update() {
  eng::NavMeshAgent* a = agent.get();
  eng::GameObject* t = target.get();
  if (!a || !t) return;
  a->SetDestination(t->transform().position());
  if (a->remainingDistance() <= a->stoppingDistance())
    Idle();
  else
    Walk();
}

void NPC_FollowTarget::Idle() {
  // The two flags make the animator calls happen on a change of state, not on every update.
  if (flagIdle) return;
  flagWalk = false;
  flagIdle = true;
  if (NPCDialog* n = npc.get())
    if (eng::Animator* anim = n->GetAnimator()) {
      anim->SetBool("isRunning", false);
      anim->SetBool("isWalking", false);
    }
}

void NPC_FollowTarget::Walk() {
  if (flagWalk) return;
  flagWalk = true;
  flagIdle = false;
  // The choice is read when walking begins, so changing isRunningAnimation on the way shows only
  // after the next stop. Idle clears both booleans and so suits either choice.
  if (NPCDialog* n = npc.get())
    if (eng::Animator* anim = n->GetAnimator()) anim->SetBool(isRunningAnimation ? "isRunning" : "isWalking", true);
}
