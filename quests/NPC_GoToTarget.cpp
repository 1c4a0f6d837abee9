/*
 * Sends an NPC to its destination once. Awake fills in handles left unset, Start passes the
 * destination's position to the agent and turns the walking animation on, and Update waits for
 * arrival. The position is read a single time, so a destination that moves afterwards is not
 * followed.
 */
#include "quests/NPC_GoToTarget.h"

#include "engine/tween/Tween.h"
#include "quests/NPCDialog.h"

void NPC_GoToTarget::Reflect(eng::FieldList<NPC_GoToTarget>& f) {
  f.Field("destination", &NPC_GoToTarget::destination)
      .Field("OnNPCArrived", &NPC_GoToTarget::OnNPCArrived)
      .Callable("RotateTowardDestinationPoint", &NPC_GoToTarget::RotateTowardDestinationPoint);
}

void NPC_GoToTarget::Awake() {
  if (!npc) npc = GetComponent<NPCDialog>();
  if (!agent) agent = GetComponent<eng::NavMeshAgent>();
}

void NPC_GoToTarget::Start() {
  eng::NavMeshAgent* a = agent.get();
  eng::GameObject* d = destination.get();
  if (!a || !d) return;
  a->SetDestination(d->transform().position());
  destinationSet = true;
  if (NPCDialog* n = npc.get())
    if (eng::Animator* anim = n->GetAnimator()) anim->SetBool("isWalking", true);
}

void NPC_GoToTarget::Update() {
  if (!destinationSet || isArrived) return;
  eng::NavMeshAgent* a = agent.get();
  // A pending path counts as not there yet. With a stopping distance of 0.5, a remaining 0.4 is an
  // arrival.
  if (!a || a->pathPending() || a->remainingDistance() > a->stoppingDistance()) return;
  // Set before the event, so later frames return early and arrival is announced once.
  isArrived = true;
  OnNPCArrived.Invoke();
  if (NPCDialog* n = npc.get())
    if (eng::Animator* anim = n->GetAnimator()) anim->SetBool("isWalking", false);
}

void NPC_GoToTarget::RotateTowardDestinationPoint() {
  if (eng::GameObject* d = destination.get())
    eng::Tween::Rotate(transform(), eng::EulerFromQuat(d->transform().rotation()), 0.5f);
}
