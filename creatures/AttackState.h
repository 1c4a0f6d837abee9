#pragma once
// Attack: keep starting basic attacks while the target is close, follow it
// within the chase radius, give up beyond.
#include "creatures/AIState.h"
#include "engine/nav/NavMeshAgent.h"

class AttackState : public AIState {
 public:
  // How fast the dino turns toward its target (per second of the blend).
  static constexpr float kTurnRate = 5;
  eng::Handle<DinoAI> dinoAI;
  eng::Handle<eng::GameObject> target;
  eng::Handle<eng::NavMeshAgent> agent;
  float attackRadius = 2.5f;
  float chaseRadius = 10;

  void Awake() override;
  void EnterState(DinoAI* ai) override;
  void UpdateState() override;
  void ExitState(DinoAI* /*ai*/) override {}

  static void Reflect(eng::FieldList<AttackState>& f) {
    f.Field("attackRadius", &AttackState::attackRadius).Field("chaseRadius", &AttackState::chaseRadius);
  }
};
