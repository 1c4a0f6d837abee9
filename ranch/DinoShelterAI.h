#pragma once
// A pen dino's wandering: legs to random points of its pen, walked or run,
// with idle pauses between them; it stops and turns to the player when the
// player interacts with it.
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"

class DinoShelter;

class DinoShelter_AI : public eng::Component {
 public:
  static constexpr int kPatrolPoints = 10;

  eng::Handle<DinoShelter> dinoShelter;
  eng::Handle<eng::NavMeshAgent> agent;
  std::vector<eng::Vec3> patrolPoints;
  eng::Vec2 idleRangeTime{2, 5};
  float patrolWalkSpeed = 1;
  float patrolRunSpeed = 3;
  bool isPatrolWalking = false;
  bool isIdle = false;
  float idleTimer = 0;
  float idleTimeDecide = 0;
  int currentPatrolIndex = 0;
  eng::Event<> OnAIStartPatrolWalk;
  eng::Event<> OnAIStartPatrolRun;
  eng::Event<> OnAIIdle;
  bool isDestinationSet = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetPatrolPoints();
  void SetDestinationToNextPatrolPoint();
  void ResumeAI();
  void LookTowardPlayer();
  void PauseAI(bool isPaused) { StopAgent(isPaused); }
  void StopAgent(bool stopped);

  static void Reflect(eng::FieldList<DinoShelter_AI>& f);

 private:
  eng::Routine FirstLegRoutine();
  eng::Routine ArmArrivalRoutine();
};
