#pragma once
// Hides a scene's own buttons (the shop button, the companion button) with
// the player's HUD: while a dialogue runs and while the HUD is switched
// off, the object's canvas group is faded out and takes no touches, so
// nothing of the field's controls sits over a talk.
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/hud/HudGate.h"

class UIHideWithHud : public eng::Component {
 public:
  eng::Handle<eng::CanvasGroup> canvasGroup;  // its own when not set

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIHideWithHud>& f) { f.Field("canvasGroup", &UIHideWithHud::canvasGroup); }

 private:
  hud::HudFollower follower_;
};
