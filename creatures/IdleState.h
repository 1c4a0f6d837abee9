#pragma once
// Idle: watch for threats and, for wild dinos, maybe join a fight the
// player started nearby. Patrol (wild dinos) walks a route; follow (the
// companion) keeps near the player.
#include <vector>

#include "creatures/AIState.h"
#include "engine/runtime/Runtime.h"

class PlayerManager;

class IdleState : public AIState {
 public:
  eng::Handle<PlayerManager> playerManager;
  eng::Handle<DinoAI> dinoAI;
  float chanceToJoinBattle = 0.25f;
  float cooldownTimeCheckingJoinBattle = 10;
  float cooldownTimerJoinBattle = 0;
  float radiusDetectingThreat = 0;

  void Awake() override;
  void EnterState(DinoAI* ai) override;
  void ExitState(DinoAI* ai) override;
  void UpdateState() override;
  virtual void DetechPlayerAttaclActivity();
  virtual void DetectThreat();

  static void Reflect(eng::FieldList<IdleState>& f);
};

class IdleState_Patrol : public IdleState {
 public:
  // Remaining path below which the next waypoint is taken.
  static constexpr float kWaypointReached = 0.5f;
  int currentWaypointIndex = 0;
  std::vector<eng::Vec3> patrolPoint;

  void EnterState(DinoAI* ai) override;
  void UpdateState() override;
  void ExitState(DinoAI* /*ai*/) override {}

  static void Reflect(eng::FieldList<IdleState_Patrol>& f) { f.Inherit<IdleState>(); }

 private:
  void GoToCurrentWaypoint();
};

class IdleState_FollowPlayer : public IdleState {
 public:
  eng::Vec2 radiusSurroundPlayer{1.5f, 3.0f};
  float cooldownTimeUpdatePlayerPosition = 1;
  float cooldownTimer = 0;
  eng::Vec3 destination{0};

  void EnterState(DinoAI* ai) override;
  void UpdateState() override;
  void ExitState(DinoAI* /*ai*/) override {}
  void DetechPlayerAttaclActivity() override {}
  void DetectThreat() override;
  void SetDestination();

  static void Reflect(eng::FieldList<IdleState_FollowPlayer>& f) {
    f.Inherit<IdleState>()
        .Field("radiusSurroundPlayer", &IdleState_FollowPlayer::radiusSurroundPlayer)
        .Field("cooldownTimeUpdatePlayerPosition", &IdleState_FollowPlayer::cooldownTimeUpdatePlayerPosition);
  }
};
