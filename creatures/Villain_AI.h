#pragma once
// A villain's state machine over its navigation agent: to the pen, at the
// pen's dinos, at the player who hurt it, and away.
#include "creatures/DamageClass.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"

class DinoShelter;
class VillainAI_States;
class VillainAI_States_AttackingTarget;
class VillainAI_States_GoToTargetPlace;
class VillainVillager;

class Villain_AI : public eng::Component {
 public:
  // At or below this share of its health a hurt villain runs away.
  static constexpr float kFleeHealthShare = 0.3f;

  eng::Handle<VillainVillager> villain;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<VillainAI_States_GoToTargetPlace> goToTargetPlaceStates;
  eng::Handle<VillainAI_States_AttackingTarget> attackingTargetStates;
  bool isAttackedByPlayer = false;
  bool isLeaving = false;
  eng::Handle<VillainAI_States> currentStates;
  eng::Handle<eng::GameObject> targetAttack;
  eng::Handle<DinoShelter> targetDino;
  eng::Handle<eng::GameObject> playerAttack;

  DinoShelter* GetTargetAttack() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SwitchState(VillainAI_States* state);
  void SwitchStateLeavingPlace();
  void SwitchStateAttackingDino();
  void SwitchStateGoToPlace();
  void SwitchAttackingTarget(eng::GameObject* target);
  void ArriveAtPlace();
  void OnTakeDamage(const DamageClass* dmg);
  // Turns toward the agent's destination, smoothly, on the ground plane.
  void TurnToDestination();

  static void Reflect(eng::FieldList<Villain_AI>& f);

 private:
  eng::Handle<VillainVillager> subscribed_;
};
