/*
 * Runs one state object at a time for a pen dino: Start enters an idle state, Update drives the
 * current one, and ChangeState swaps it for another, often at random through SetRandomState.
 */
#include "ranch/DinoKandangAI.h"

#include "ranch/IdleDinoKandangState.h"
#include "ranch/PatrolDinoKandangState.h"

void DinoKandangAI::Reflect(eng::FieldList<DinoKandangAI>& f) {
  f.Field("navMeshAgent", &DinoKandangAI::navMeshAgent)
      .Field("animator", &DinoKandangAI::animator)
      .Field("kandang", &DinoKandangAI::kandang);
}

void DinoKandangAI::Awake() {
  if (!navMeshAgent) navMeshAgent = GetComponent<eng::NavMeshAgent>();
}

void DinoKandangAI::InitaliazeDino(const OwnedDinoPtr& dino, eng::Animator* anim, eng::GameObject* pen) {
  dinoStatus = dino;
  animator = anim;
  kandang = pen;
}

void DinoKandangAI::Start() {
  currentState = std::make_unique<IdleDinoKandangState>(this);
  currentState->EnterState();
}

void DinoKandangAI::Update() {
  retiredState_.reset();
  if (currentState) currentState->UpdateState();
}

// The old state leaves before the new one enters, so their effects don't overlap. The new state is
// stored before its EnterState runs, so code called from there already finds it in currentState.
void DinoKandangAI::ChangeState(std::unique_ptr<DinoKandangStateAI> newState) {
  if (currentState) currentState->ExitState();
  retiredState_ = std::move(currentState);
  currentState = std::move(newState);
  if (currentState) currentState->EnterState();
}

void DinoKandangAI::SetRandomState() {
  // Drawing idle while already idle still builds a new state, so ExitState and EnterState run
  // again.
  switch (eng::Random::Range(0, 3)) {
    case 0:
      ChangeState(std::make_unique<IdleDinoKandangState>(this));
      break;
    case 1:
      ChangeState(std::make_unique<PatrolDinoKandangState>(this));
      break;
    default:
      break;  // the current state asks again at its next end test
  }
}
