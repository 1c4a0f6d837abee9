/*
 * A state machine built from components: the AI holds handles to one idle and one patrol state,
 * plus the current one, and drives them through a shared enter, update and exit interface. Idling
 * hands over to patrol through IdleFinish, and a finished walk is reported through PatrolArrived.
 * The pause flag is stored apart from the current state, so pausing needs no state of its own.
 */
#pragma once
// The villager's two states: walking to a destination, then standing for a while.
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"

// Forward declarations are enough, as this header uses these types only in pointers and handles.
// NPC_Villager.h does the same for the AI, so neither header includes the other.
class NPC_Villager;
class NPCVillager_AI;

class NPCVillager_AIStates : public eng::Component {
 public:
  // Entering and leaving pass the AI, but UpdateState passes nothing: a state that needs the AI
  // while running has to keep its own handle, as both states below do.
  virtual void EnterState(NPCVillager_AI* ai) = 0;
  virtual void UpdateState() = 0;
  virtual void ExitState(NPCVillager_AI* ai) = 0;
};

class NPCVillagerStates_Idle : public NPCVillager_AIStates {
 public:
  eng::Handle<NPCVillager_AI> ai;
  float idleTimeElapsed = 0;
  float maxIdleTime = 0;
  void EnterState(NPCVillager_AI* owner) override;
  void UpdateState() override;
  void ExitState(NPCVillager_AI* owner) override;
  static void Reflect(eng::FieldList<NPCVillagerStates_Idle>&) {}
};

class NPCVillagerStates_Patrol : public NPCVillager_AIStates {
 public:
  eng::Handle<NPC_Villager> npcVillager;
  eng::Handle<NPCVillager_AI> ai;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Transform* GetPatrolNextDestinationTranform = nullptr;
  eng::Vec3 GetPatrolNextDestination{0, 0, 0};
  bool isDestinationSet = false;
  void EnterState(NPCVillager_AI* owner) override;
  void UpdateState() override;
  void ExitState(NPCVillager_AI* owner) override;
  static void Reflect(eng::FieldList<NPCVillagerStates_Patrol>&) {}

 private:
  eng::Routine ArmAfterFrame();
  eng::Handle<eng::GameObject> destinationObject_;
};

class NPCVillager_AI : public eng::Component {
 public:
  eng::Handle<NPC_Villager> npcVillager;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<NPCVillagerStates_Idle> idleStates;
  eng::Handle<NPCVillagerStates_Patrol> patrolStates;
  eng::Vec2 idleTimeSpan{2, 5};
  eng::Vec2 idleViewingShelterTimeSpan{6, 12};
  bool aiPaused = false;
  eng::Handle<NPCVillager_AIStates> currentStates;

  bool IsAIPaused() const { return aiPaused; }
  void SwitchState(NPCVillager_AIStates* state);
  void SetPatrolState();
  void SetIdleState();
  void IdleFinish() { SetPatrolState(); }
  void PatrolArrived(eng::Transform* destination);
  float GetIdleTime() const;
  void SetAIPause(bool paused);

  void Awake() override;
  void Update() override;
  static void Reflect(eng::FieldList<NPCVillager_AI>& f) {
    // Of the AI's fields, only the two time spans are registered here.
    f.Field("idleTimeSpan", &NPCVillager_AI::idleTimeSpan)
        .Field("idleViewingShelterTimeSpan", &NPCVillager_AI::idleViewingShelterTimeSpan);
  }
};
