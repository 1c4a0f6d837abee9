#pragma once
// One state of a villain's state machine: walking to a place (the pen, or
// away when leaving) or attacking (pen dinos, or the player who hit it).
#include "engine/runtime/Runtime.h"

class Villain_AI;

class VillainAI_States : public eng::Component {
 public:
  virtual void EnterState(Villain_AI* ai) = 0;
  virtual void UpdateState() = 0;
  virtual void ExitState(Villain_AI* ai) = 0;
  // For the developers' switch log.
  virtual const char* StateName() const = 0;
};
