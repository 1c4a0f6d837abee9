#pragma once
// The state machine of a field dino over its navigation agent: idle (patrol
// for wild dinos, follow the player for the companion), chase, attack and
// flee. Wild dinos react to the player by temperament; the companion goes
// for what the player targets.
#include <string>
#include <vector>

#include "core/data/GameEnums.h"
#include "creatures/AIState.h"
#include "creatures/DamageClass.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"

class PlayerManager;
class DinoBase;
class HealthClass;
class DinoAIStates;
class IdleState;
class FleeState;
class ChaseState;
class AttackState;

class DinoAI : public eng::Component {
 public:
  // Seconds after the end of the first frame before the first state.
  static constexpr float kStartDelay = 0.3f;

  eng::Handle<PlayerManager> playerManager;
  eng::Handle<DinoBase> dinoBase;
  bool isAggressive = true;
  eng::Handle<HealthClass> playerTarget;
  bool isPaused = false;
  std::string stateSTATUS;
  eng::Handle<eng::NavMeshAgent> agent;
  DINO_TEAM team = DINO_TEAM::ENEMY;
  DINO_TYPE type = DINO_TYPE::NORMAL;
  eng::Handle<AIState> currentState;
  std::vector<eng::Vec3> patrolPoints;
  eng::Handle<DinoAIStates> statesDatabase;
  eng::Handle<IdleState> idleState;
  eng::Handle<FleeState> fleeState;
  eng::Handle<ChaseState> chaseState;
  eng::Handle<AttackState> attackState;
  eng::Handle<eng::GameObject> threat;
  std::vector<eng::Handle<eng::GameObject>> registeredthreats;
  eng::SceneEvent OnStartIdle;
  eng::SceneEvent OnStartWalk;
  eng::SceneEvent OnStartAttack;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SwitchAIState(AIState* state);
  void SwitchIdleState();
  // The threat a chase or attack keeps after; without one, or when the dino
  // is no longer aggressive, it goes back to idle and this is null.
  eng::GameObject* PursuedThreatOrIdle();
  void SwitchAttackState();
  void SwitchChaseState(eng::GameObject* target);
  void SwitchStateOfDetectThreat(eng::GameObject* target);
  void OnTakeDamage(const DamageClass* dmg);
  void SwitchDiffirentTarget();
  void PauseAI();
  void ResumeAI();
  void OnStartRunningSkill() { PauseAI(); }
  void OnFinishRunningSKill() { ResumeAI(); }
  void OnTargetChanged(HealthClass* target);
  void OnDinoAggressiveChanged(bool aggressive);
  void StartIdle() { OnStartIdle.Invoke(); }
  void StartWalk() { OnStartWalk.Invoke(); }
  void StartAttack() { OnStartAttack.Invoke(); }

  bool IsTargettingEnemy() const;
  ChaseState* GetChaseState() const;
  AttackState* GetAttackState() const;
  // The species' awareness radius I and attack-trigger radius T.
  void ApplySpeciesRadii(float awareness, float trigger);

  static void Reflect(eng::FieldList<DinoAI>& f);

 private:
  void PlayersDinoInitialization();
  eng::Routine DelayRunAI();
};
