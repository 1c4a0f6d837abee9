/*
 * Drives a field dino as a state machine with one active state, which Update ticks each frame
 * unless paused. The Switch methods all lead to SwitchAIState, which exits the old state and
 * enters the new one. Hits, the player's target and the aggressive setting arrive as events and
 * change the shared threat, which chase and attack read again on each update.
 */
#include "creatures/DinoAI.h"

#include "creatures/AttackState.h"
#include "creatures/ChaseState.h"
#include "creatures/DinoAIStates.h"
#include "creatures/DinoBase.h"
#include "creatures/FleeState.h"
#include "creatures/HealthClass.h"
#include "creatures/IdleState.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerManager.h"

void DinoAI::Reflect(eng::FieldList<DinoAI>& f) {
  f.Field("agent", &DinoAI::agent)
      .Field("statesDatabase", &DinoAI::statesDatabase)
      .Field("fleeState", &DinoAI::fleeState)
      .Field("chaseState", &DinoAI::chaseState)
      .Field("attackState", &DinoAI::attackState)
      .Field("OnStartIdle", &DinoAI::OnStartIdle)
      .Field("OnStartWalk", &DinoAI::OnStartWalk)
      .Field("OnStartAttack", &DinoAI::OnStartAttack);
}

void DinoAI::Awake() {
  dinoBase = GetComponent<DinoBase>();
  isAggressive = true;
  if (!agent) agent = GetComponent<eng::NavMeshAgent>();
  if (!statesDatabase) statesDatabase = GetComponent<DinoAIStates>();
  if (!fleeState) fleeState = GetComponent<FleeState>();
  if (!chaseState) chaseState = GetComponent<ChaseState>();
  if (!attackState) attackState = GetComponent<AttackState>();
}

void DinoAI::Start() {
  if (DinoBase* body = dinoBase.get())
    body->OnTakeDamage.Subscribe([this](const DamageClass* dmg) { OnTakeDamage(dmg); }, this);
  StartCoroutine(DelayRunAI());
}

void DinoAI::OnDestroy() {
  // The callbacks capture this, so they must be removed before the component goes. playerManager
  // stays empty for an enemy dino, which never subscribes to the player.
  if (DinoBase* body = dinoBase.get()) body->OnTakeDamage.UnsubscribeOwner(this);
  if (PlayerManager* player = playerManager.get()) {
    player->OnTargetChanged.UnsubscribeOwner(this);
    player->OnDinoAggressiveChanged.UnsubscribeOwner(this);
  }
}

eng::Routine DinoAI::DelayRunAI() {
  // The team is first read after this wait, so whoever sets it has until the end of the frame; it
  // decides which idle state the dino gets.
  co_await eng::WaitForEndOfFrame{};
  PlayersDinoInitialization();
  co_await eng::WaitForSeconds{kStartDelay};
  currentState = idleState.get();
  if (AIState* s = currentState.get()) s->EnterState(this);
}

void DinoAI::PlayersDinoInitialization() {
  DinoAIStates* states = statesDatabase.get();
  if (team == DINO_TEAM::ENEMY) {
    if (states) idleState = states->GetIdlePatrol();
    return;
  }
  playerManager = PlayerManager::instance;
  if (PlayerManager* player = playerManager.get()) {
    player->OnTargetChanged.Subscribe([this](HealthClass* t) { OnTargetChanged(t); }, this);
    player->OnDinoAggressiveChanged.Subscribe([this](bool b) { OnDinoAggressiveChanged(b); }, this);
  }
  if (states) idleState = states->GetIdleFollowPlayer();
}

void DinoAI::Update() {
  if (isPaused) return;
  if (AIState* s = currentState.get()) s->UpdateState();
}

void DinoAI::SwitchAIState(AIState* state) {
  // Exit comes first so that the old state can restore the agent before the new one reads it; a
  // chase restarted the other way round would take its raised speed for the normal one. A null
  // state leaves the dino with nothing to update.
  if (AIState* current = currentState.get()) current->ExitState(this);
  currentState = state;
  if (state) state->EnterState(this);
}

void DinoAI::SwitchIdleState() { SwitchAIState(idleState.get()); }
void DinoAI::SwitchAttackState() { SwitchAIState(attackState.get()); }

void DinoAI::SwitchChaseState(eng::GameObject* target) {
  threat = target;
  SwitchAIState(chaseState.get());
}

void DinoAI::SwitchStateOfDetectThreat(eng::GameObject* target) {
  switch (type) {
    case DINO_TYPE::AGGRESSIVE:
      threat = target;
      SwitchAIState(chaseState.get());
      break;
    case DINO_TYPE::COWARD:
      threat = target;
      SwitchAIState(fleeState.get());
      break;
    case DINO_TYPE::NORMAL:
      // A normal dino only fights back: the newcomer is ignored.
      if (eng::GameObject* existing = threat.get()) {
        // A hit of 0 reuses the fight-back path: the dino goes after its existing threat again,
        // unless it is already attacking or not aggressive.
        DamageClass nudge;
        nudge.damageSource = existing;
        nudge.amount = 0;
        OnTakeDamage(&nudge);
      }
      break;
  }
}

void DinoAI::OnTakeDamage(const DamageClass* dmg) {
  eng::GameObject* source = dmg ? dmg->damageSource.get() : nullptr;
  if (!source) {
    eng::Log::Debug("KOK NULL");
  } else {
    bool known = false;
    for (const auto& h : registeredthreats) known = known || h.get() == source;
    if (!known) registeredthreats.emplace_back(source);
  }
  if (type != DINO_TYPE::NORMAL || !isAggressive) return;
  // The first attacker stays the threat: hit by A and then by B, the dino keeps after A while the
  // list holds both.
  if (!threat) threat = source;
  AIState* current = currentState.get();
  bool attacking = current && current == static_cast<AIState*>(attackState.get());
  if (!attacking) SwitchChaseState(threat.get());
}

void DinoAI::SwitchDiffirentTarget() {
  eng::Handle<eng::GameObject> next = threat;
  for (const auto& candidate : registeredthreats) {
    // An attacker that no longer exists also counts as a different one.
    if (candidate.WasDestroyed() || candidate.get() != threat.get()) {
      next = candidate;
      break;
    }
  }
  // With threat A and a list of A and B, this picks B and leaves only B listed. With no other
  // candidate the threat stays as it was.
  threat = next;
  registeredthreats.clear();
  registeredthreats.push_back(threat);
}

void DinoAI::PauseAI() {
  if (eng::NavMeshAgent* a = agent.get()) {
    a->SetDestination(transform().position());
    a->SetIsStopped(true);
  }
  isPaused = true;
}

void DinoAI::ResumeAI() {
  if (eng::NavMeshAgent* a = agent.get()) a->SetIsStopped(false);
  // The state from before the pause is not resumed; the dino starts again from idle.
  SwitchIdleState();
  isPaused = false;
}

void DinoAI::OnTargetChanged(HealthClass* target) {
  threat = target ? target->gameObject() : nullptr;
  playerTarget = target;
}

void DinoAI::OnDinoAggressiveChanged(bool aggressive) {
  isAggressive = aggressive;
  if (aggressive) {
    PlayerManager* player = playerManager.get();
    PlayerAttackStatus* status = player ? player->attackStatus.get() : nullptr;
    OnTargetChanged(status ? status->GetTarget() : nullptr);
  } else {
    // A running chase or attack ends at its next update, when PursuedThreatOrIdle finds no threat.
    threat = nullptr;
    playerTarget = nullptr;
  }
}

// Depends on the exact text the states store in stateSTATUS on entry; CHASE and ATTACK both count
// as targeting.
bool DinoAI::IsTargettingEnemy() const { return threat && stateSTATUS != "FLEE" && stateSTATUS != "IDLE"; }

ChaseState* DinoAI::GetChaseState() const { return chaseState.get(); }
AttackState* DinoAI::GetAttackState() const { return attackState.get(); }

void DinoAI::ApplySpeciesRadii(float awareness, float trigger) {
  if (DinoAIStates* states = statesDatabase.get()) states->SetAllIdleRadius(awareness);
  // With awareness 10 and trigger 3, a chase gives up beyond 11 and turns into an attack at 2,
  // which lies inside the attack radius of 3, so the dino need not close in further before it
  // strikes.
  if (ChaseState* chase = chaseState.get()) {
    chase->chaseRadius = awareness + 1;
    chase->rangeOfAttack = trigger - 1;
  }
  if (AttackState* a = attackState.get()) a->attackRadius = trigger;
}

eng::GameObject* DinoAI::PursuedThreatOrIdle() {
  eng::GameObject* t = threat.get();
  if (t && isAggressive) return t;
  // The switch has already happened when the caller sees null, so the calling state must return at
  // once and leave the agent alone.
  SwitchIdleState();
  return nullptr;
}
