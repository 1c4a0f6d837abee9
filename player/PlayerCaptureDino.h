#pragma once
// The timed capture after a lasso throw: the rope goes round the dino, the
// rolled outcome lands 2.3 s after the throw, and control comes back 1 s
// later, when a captured dino's body leaves the scene.
#include "engine/runtime/Runtime.h"

class DinoBase;
class LassoManager;
class LassoTieRope;

class PlayerCaptureDino : public eng::Component {
 public:
  static constexpr float kRopeSeconds = 0.3f;
  static constexpr float kStruggleSeconds = 2.0f;
  static constexpr float kTiedSeconds = 1.0f;

  eng::Handle<LassoManager> lassoManager;
  eng::Handle<LassoTieRope> lassoRopeThrown;
  eng::Handle<DinoBase> targetToCapture;
  bool itWillSuccess = false;

  void ThrowLassoCapture(DinoBase* target, bool isSuccess);
  void CatchWithLasso();
  void Done();

  static void Reflect(eng::FieldList<PlayerCaptureDino>& f);

 private:
  eng::Routine CaptureSequence();
};
