#pragma once
// One state of the field-dino state machine. Each state is a component of
// the field-dino template, one per dino.
#include "engine/runtime/Runtime.h"

class DinoAI;

class AIState : public eng::Component {
 public:
  virtual void EnterState(DinoAI* ai) = 0;
  virtual void UpdateState() = 0;
  virtual void ExitState(DinoAI* ai) = 0;
};
