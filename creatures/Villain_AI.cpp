/*
 * Runs a villain by holding one current state and passing each frame to it. The switching methods
 * first set what the next state will read, such as the target or the place to go, and then hand
 * over through SwitchState. Arrival leads to an attack or, on the way out, to vanishing, and a hit
 * from the player can break in at any point to start a fight or a flight. Until the first switch
 * there is no state and Update does nothing.
 */
#include "creatures/Villain_AI.h"

#include <string>

#include "creatures/HealthClass.h"
#include "creatures/VillainAI_States_AttackingTarget.h"
#include "creatures/VillainAI_States_GoToTargetPlace.h"
#include "creatures/VillainVillager.h"
#include "player/PlayerManager.h"
#include "ranch/DinoShelter.h"
#include "ranch/ShelterEntity.h"

void Villain_AI::Reflect(eng::FieldList<Villain_AI>& f) {
  f.Field("goToTargetPlaceStates", &Villain_AI::goToTargetPlaceStates)
      .Field("attackingTargetStates", &Villain_AI::attackingTargetStates);
}

void Villain_AI::Awake() {
  villain = GetComponent<VillainVillager>();
  agent = GetComponent<eng::NavMeshAgent>();
  // A state already set through the reflected field is kept; only an empty handle is filled from
  // this object.
  if (!goToTargetPlaceStates) goToTargetPlaceStates = GetComponent<VillainAI_States_GoToTargetPlace>();
  if (!attackingTargetStates) attackingTargetStates = GetComponent<VillainAI_States_AttackingTarget>();
}

void Villain_AI::Start() {
  if (VillainVillager* v = villain.get()) {
    v->OnTakeDamage.Subscribe([this](const DamageClass* dmg) { OnTakeDamage(dmg); }, this);
    // Remembered separately so that OnDestroy unsubscribes from the very object used here, even if
    // villain has been changed since.
    subscribed_ = v;
  }
}

void Villain_AI::OnDestroy() {
  if (VillainVillager* v = subscribed_.get()) v->OnTakeDamage.UnsubscribeOwner(this);
}

void Villain_AI::Update() {
  if (VillainAI_States* state = currentStates.get()) state->UpdateState();
}

DinoShelter* Villain_AI::GetTargetAttack() const { return targetDino.get(); }

void Villain_AI::SwitchState(VillainAI_States* state) {
  // The old state exits while it is still current, and the new one is stored before it is entered,
  // so a further switch from inside EnterState would exit the right state. Switching to the state
  // already running also goes through exit and enter.
  if (VillainAI_States* current = currentStates.get()) current->ExitState(this);
  currentStates = state;
  if (state) state->EnterState(this);
  eng::Log::DebugWarning(std::string("SWITCH: ") + (state ? state->StateName() : "null"));
}

void Villain_AI::SwitchStateLeavingPlace() {
  // Redirected before the switch, so that the walking state finds the leaving point as its place
  // from the moment it is entered.
  if (VillainVillager* v = villain.get()) v->placeToGo = v->placeToLeave;
  SwitchState(goToTargetPlaceStates.get());
  isLeaving = true;
  if (VillainVillager* v = villain.get()) v->SetRunSpeed();
}

void Villain_AI::SwitchStateAttackingDino() {
  VillainVillager* v = villain.get();
  ShelterEntity* pen = v ? v->shelterToGo.get() : nullptr;
  DinoShelter* dino = pen ? pen->GetRandomDinoShelterCanBeAttack() : nullptr;
  // With no pen or no dino left to attack, both targets become null. The attack state then sends
  // the villain away on its next update, unless it is busy with the player.
  targetDino = dino;
  targetAttack = dino ? dino->gameObject() : nullptr;
  SwitchState(attackingTargetStates.get());
}

void Villain_AI::SwitchStateGoToPlace() { SwitchState(goToTargetPlaceStates.get()); }

void Villain_AI::SwitchAttackingTarget(eng::GameObject* target) {
  targetAttack = target;
  SwitchState(attackingTargetStates.get());
}

void Villain_AI::ArriveAtPlace() {
  if (!isLeaving) {
    SwitchStateAttackingDino();
    return;
  }
  VillainVillager* v = villain.get();
  const eng::GameObject* leave = v ? v->placeToLeave.get() : nullptr;
  if (v && leave &&
      eng::Distance(transform().position(), leave->transform().position()) <
          VillainAI_States_GoToTargetPlace::kArrivalRadius)
    v->Vanish();
}

void Villain_AI::OnTakeDamage(const DamageClass* dmg) {
  // Only the player's hits make it fight or flee; anything else only costs
  // it health.
  eng::GameObject* source = dmg ? dmg->damageSource.get() : nullptr;
  if (!source || !source->GetComponent<PlayerManager>()) return;
  // The attack state reads this flag and playerAttack to put the player before any dino, so both
  // are set ahead of the switch.
  isAttackedByPlayer = true;
  playerAttack = source;
  const VillainVillager* v = villain.get();
  const HealthClass* h = v ? v->health.get() : nullptr;
  // At 40 of 100 health the villain turns on the player, at 20 it runs. A villain whose health
  // cannot be found runs as well.
  if (h && h->GetPercentHP() > kFleeHealthShare) {
    targetAttack = source;
    SwitchState(attackingTargetStates.get());
  } else {
    SwitchStateLeavingPlace();
  }
}

void Villain_AI::TurnToDestination() {
  const eng::NavMeshAgent* a = agent.get();
  if (!a) return;
  eng::Vec3 direction = a->destination() - transform().position();
  direction.y = 0;
  // Normalizing a zero vector would give an invalid rotation, so a villain standing right on or
  // under its destination keeps its facing.
  if (direction == eng::Vec3(0)) return;
  const eng::Quat look = eng::LookRotation(glm::normalize(direction));
  // Each call covers a share of the angle still left: a frame of 0.02 s gives 0.08, so a 90 degree
  // turn shrinks to 82.8. The turn therefore starts fast and eases out.
  transform().SetRotation(glm::slerp(transform().rotation(), look, eng::Time::deltaTime() * 4.0f));
}
