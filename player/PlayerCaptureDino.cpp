/*
 * Plays out one lasso capture whose result the caller has already rolled. ThrowLassoCapture stores
 * the target and outcome in fields, and the coroutine then steps through rope, CatchWithLasso and
 * Done. Those steps read the fields again each time, so both must stay unchanged until Done has
 * run.
 */
#include "player/PlayerCaptureDino.h"

#include "creatures/DinoBase.h"
#include "player/LassoManager.h"
#include "player/LassoTieRope.h"

void PlayerCaptureDino::ThrowLassoCapture(DinoBase* target, bool isSuccess) {
  targetToCapture = target;
  itWillSuccess = isSuccess;
  LassoManager* lasso = lassoManager.get();
  // The rope usually travels with the lasso's own object.
  if (!lassoRopeThrown && lasso) lassoRopeThrown = lasso->GetComponentInChildren<LassoTieRope>(true);
  if (lasso) lasso->OnStartCapturing();
  StartCoroutine(CaptureSequence());
}

eng::Routine PlayerCaptureDino::CaptureSequence() {
  // The handle is resolved again at each step, since the rope or dino can be destroyed during the
  // waits between them.
  if (LassoTieRope* rope = lassoRopeThrown.get()) {
    rope->gameObject()->SetActive(true);
    rope->ThrowLassoRope(targetToCapture.get());
  }
  co_await eng::WaitForSeconds{kRopeSeconds};
  co_await eng::WaitForSeconds{kStruggleSeconds};
  CatchWithLasso();
  co_await eng::WaitForSeconds{kTiedSeconds};
  Done();
}

void PlayerCaptureDino::CatchWithLasso() {
  DinoBase* dino = targetToCapture.get();
  if (itWillSuccess && dino)
    eng::Log::Debug("CATCH: " + dino->gameObject()->name());
  else
    eng::Log::Debug("ESCAPE");
  // The lasso hears the rolled outcome even if the dino has vanished meanwhile; only the log line
  // depends on both.
  if (LassoManager* lasso = lassoManager.get()) lasso->OnDoneCapturing(itWillSuccess);
  if (LassoTieRope* rope = lassoRopeThrown.get()) rope->gameObject()->SetActive(false);
}

void PlayerCaptureDino::Done() {
  if (LassoManager* lasso = lassoManager.get()) lasso->CapturingDone();
  // An escaped dino is left in the scene.
  if (itWillSuccess)
    if (DinoBase* dino = targetToCapture.get()) eng::Destroy(dino->gameObject());
}

void PlayerCaptureDino::Reflect(eng::FieldList<PlayerCaptureDino>& f) {
  f.Field("lassoManager", &PlayerCaptureDino::lassoManager)
      .Field("lassoRopeThrown", &PlayerCaptureDino::lassoRopeThrown);
}
