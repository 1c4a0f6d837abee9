/*
 * Moves a villager between standing idle and walking to a destination, with one state component
 * current at a time. SwitchState leaves the old state and enters the new one. Patrol ends through
 * PatrolArrived, which goes back to idle, and idle ends by calling IdleFinish once its time is up.
 */
#include "creatures/NPCVillager_AI.h"

#include "creatures/NPC_Villager.h"
#include "engine/tween/Tween.h"

void NPCVillager_AI::Awake() {
  npcVillager = GetComponent<NPC_Villager>();
  agent = GetComponent<eng::NavMeshAgent>();
  // A state already assigned wins, then one found on the object, and only then is a new one added,
  // so later switches have a state to enter. Awake itself enters neither.
  if (!idleStates) idleStates = GetComponent<NPCVillagerStates_Idle>();
  if (!idleStates) idleStates = gameObject()->AddComponent<NPCVillagerStates_Idle>();
  if (!patrolStates) patrolStates = GetComponent<NPCVillagerStates_Patrol>();
  if (!patrolStates) patrolStates = gameObject()->AddComponent<NPCVillagerStates_Patrol>();
}

void NPCVillager_AI::SwitchState(NPCVillager_AIStates* state) {
  // Entering comes last, so a state that switches again from its own EnterState is already current
  // and gets its ExitState call. Passing null leaves the villager without a state.
  if (NPCVillager_AIStates* current = currentStates.get()) current->ExitState(this);
  currentStates = state;
  if (state) state->EnterState(this);
}

void NPCVillager_AI::SetPatrolState() { SwitchState(patrolStates.get()); }
void NPCVillager_AI::SetIdleState() { SwitchState(idleStates.get()); }

void NPCVillager_AI::PatrolArrived(eng::Transform* destination) {
  NPC_Villager* v = npcVillager.get();
  // Only a shelter visit turns the villager, to match the destination's rotation; elsewhere it
  // keeps the heading it arrived with.
  if (v && v->isDestinationToShelter && destination)
    eng::Tween::Rotate(transform(), eng::EulerFromQuat(destination->rotation()), 0.3f);
  SetIdleState();
}

float NPCVillager_AI::GetIdleTime() const {
  NPC_Villager* v = npcVillager.get();
  eng::Vec2 span = v && v->isDestinationToShelter ? idleViewingShelterTimeSpan : idleTimeSpan;
  return eng::Random::Range(span.x, span.y);
}

void NPCVillager_AI::SetAIPause(bool paused) {
  aiPaused = paused;
  if (eng::NavMeshAgent* a = agent.get()) a->SetIsStopped(paused);
}

void NPCVillager_AI::Update() {
  // The states run on during a talk; only the agent stands still.
  if (NPCVillager_AIStates* s = currentStates.get()) s->UpdateState();
}

void NPCVillagerStates_Idle::EnterState(NPCVillager_AI* owner) {
  ai = owner;
  // Drawn once on entry, so the length of this stop is fixed even if the villager's shelter flag
  // changes meanwhile.
  maxIdleTime = owner->GetIdleTime();
  idleTimeElapsed = 0;
  // Making its own position the destination replaces any path the agent still had; UpdateState
  // repeats this for as long as the idle lasts.
  if (eng::NavMeshAgent* a = owner->agent.get()) a->SetDestination(owner->transform().position());
}

void NPCVillagerStates_Idle::UpdateState() {
  NPCVillager_AI* owner = ai.get();
  if (!owner) return;
  if (idleTimeElapsed < maxIdleTime) {
    idleTimeElapsed += world().time().deltaTime;
    if (eng::NavMeshAgent* a = owner->agent.get()) a->SetDestination(owner->transform().position());
    return;
  }
  owner->IdleFinish();
}

void NPCVillagerStates_Idle::ExitState(NPCVillager_AI*) { idleTimeElapsed = 0; }

void NPCVillagerStates_Patrol::EnterState(NPCVillager_AI* owner) {
  ai = owner;
  npcVillager = owner->npcVillager.get();
  agent = owner->agent.get();
  NPC_Villager* v = npcVillager.get();
  GetPatrolNextDestinationTranform = v ? v->GetPatrolDestination() : nullptr;
  destinationObject_ = GetPatrolNextDestinationTranform ? GetPatrolNextDestinationTranform->gameObject() : nullptr;
  // Without a destination the villager's own position is used, so the patrol ends by arriving on
  // the spot and returns to idle.
  GetPatrolNextDestination =
      GetPatrolNextDestinationTranform ? GetPatrolNextDestinationTranform->position() : owner->transform().position();
  if (eng::NavMeshAgent* a = agent.get()) a->SetDestination(GetPatrolNextDestination);
  // Just after SetDestination the agent may not yet report the new path's distance. Arrival is
  // therefore not tested until the frame has ended and half a second has passed, or the villager
  // could arrive before setting off.
  StartCoroutine(ArmAfterFrame());
}

eng::Routine NPCVillagerStates_Patrol::ArmAfterFrame() {
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{0.5f};
  isDestinationSet = true;
}

void NPCVillagerStates_Patrol::UpdateState() {
  if (!isDestinationSet) return;
  NPCVillager_AI* owner = ai.get();
  eng::NavMeshAgent* a = agent.get();
  if (!owner || !a) return;
  NPC_Villager* v = npcVillager.get();
  NPC_Animation* anim = v ? v->anim.get() : nullptr;
  if (a->remainingDistance() <= a->stoppingDistance()) {
    if (anim) anim->SetIdle();
    // Read through the handle because the destination may have been destroyed on the way; the
    // villager then still arrives, but does not turn.
    eng::GameObject* d = destinationObject_.get();
    // This switches to idle, so ExitState has already run when the call returns.
    owner->PatrolArrived(d ? &d->transform() : nullptr);
  } else if (anim) {
    anim->SetWalk();
  }
}

void NPCVillagerStates_Patrol::ExitState(NPCVillager_AI* owner) {
  isDestinationSet = false;
  // Stops an arming routine still waiting; it would otherwise set the flag after the exit and let
  // the next patrol test arrival too early.
  StopAllCoroutines();
  NPC_Villager* v = owner ? owner->npcVillager.get() : nullptr;
  if (NPC_Animation* anim = v ? v->anim.get() : nullptr) anim->SetIdle();
}
