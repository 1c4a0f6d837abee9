#pragma once
// The simple pen-dino state machine: idle pauses and walks to random points
// of the pen, drawn again at the end of each. The scene that places it sets
// its references (InitaliazeDino); nothing of the ranch creates it.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"
#include "ranch/DinoKandangStateAI.h"
#include "ranch/OwnedDino.h"

class DinoKandangAI : public eng::Component {
 public:
  eng::Handle<eng::NavMeshAgent> navMeshAgent;
  OwnedDinoPtr dinoStatus;
  eng::Handle<eng::Animator> animator;
  // The pen's object; its box collider bounds the walks.
  eng::Handle<eng::GameObject> kandang;
  std::unique_ptr<DinoKandangStateAI> currentState;

  const OwnedDinoPtr& DinoStatus() const { return dinoStatus; }
  eng::GameObject* Kandang() const { return kandang.get(); }
  eng::Animator* Animator() const { return animator.get(); }
  eng::NavMeshAgent* NavMeshAgent() const { return navMeshAgent.get(); }

  void InitaliazeDino(const OwnedDinoPtr& dino, eng::Animator* anim, eng::GameObject* pen);
  void ChangeState(std::unique_ptr<DinoKandangStateAI> newState);
  // 0: a new idle state, 1: a new patrol state, 2: the current one stays.
  void SetRandomState();

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(eng::FieldList<DinoKandangAI>& f);

 private:
  // A state that asks for the change from its own UpdateState is still
  // running when it is replaced, so it is kept until the next frame.
  std::unique_ptr<DinoKandangStateAI> retiredState_;
};
