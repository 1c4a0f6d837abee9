#pragma once
// A walk to a random point of the pen: within half the pen box's smaller
// horizontal size of the pen's centre. Arriving within 1 m lets the host
// draw what comes next.
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"
#include "ranch/DinoKandangStateAI.h"

class DinoKandangAI;

class PatrolDinoKandangState : public DinoKandangStateAI {
 public:
  static constexpr float kArrivalDistance = 1.0f;

  eng::Handle<DinoKandangAI> dinoKandangAI;
  eng::Handle<eng::NavMeshAgent> navMeshAgent;
  eng::Handle<eng::Animator> animator;
  eng::Vec3 destination{0};
  eng::Handle<eng::GameObject> kandang;

  explicit PatrolDinoKandangState(DinoKandangAI* host);

  void EnterState() override;
  void UpdateState() override;
  void ExitState() override;
};
