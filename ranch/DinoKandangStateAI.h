#pragma once
// One state of the simple pen-dino state machine. A state is a plain object
// made with its host and owned by it; the host swaps states whole.
class DinoKandangStateAI {
 public:
  virtual ~DinoKandangStateAI() = default;
  virtual void EnterState() = 0;
  virtual void UpdateState() = 0;
  virtual void ExitState() = 0;
};
