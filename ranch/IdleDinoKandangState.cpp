/*
 * Plays the idle animation for a randomly drawn time, then has the host pick the next state.
 */
#include "ranch/IdleDinoKandangState.h"

#include "ranch/DinoKandangAI.h"

IdleDinoKandangState::IdleDinoKandangState(DinoKandangAI* host) : dinoKandangAI(host) {
  if (host) animator = host->Animator();
}

void IdleDinoKandangState::EnterState() {
  // The + 1 brings the upper bound into the draw, which gives 2, 3 or 4 seconds.
  duration = static_cast<float>(eng::Random::Range(kMinSeconds, kMaxSeconds + 1));
  elapsedTime = 0;
  if (eng::Animator* a = animator.get()) a->SetBool("isIdle", true);
}

void IdleDinoKandangState::UpdateState() {
  elapsedTime += eng::Time::deltaTime();
  if (duration <= elapsedTime)
    if (DinoKandangAI* host = dinoKandangAI.get()) host->SetRandomState();
}

void IdleDinoKandangState::ExitState() {
  if (eng::Animator* a = animator.get()) a->SetBool("isIdle", false);
}
