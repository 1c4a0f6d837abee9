#pragma once
// Idle in the pen for a whole number of seconds (2 to 4), then the host
// draws what comes next.
#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"
#include "ranch/DinoKandangStateAI.h"

class DinoKandangAI;

class IdleDinoKandangState : public DinoKandangStateAI {
 public:
  static constexpr int kMinSeconds = 2;
  static constexpr int kMaxSeconds = 4;

  eng::Handle<DinoKandangAI> dinoKandangAI;
  eng::Handle<eng::Animator> animator;
  float elapsedTime = 0;
  float duration = 0;

  explicit IdleDinoKandangState(DinoKandangAI* host);

  void EnterState() override;
  void UpdateState() override;
  void ExitState() override;
};
