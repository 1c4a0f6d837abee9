#pragma once
// Hides a scene's own buttons (the shop button, the companion button) with
// the player's HUD: while a dialogue runs and while the HUD is switched
// off, the object's canvas group is faded out and takes no touches, so
// nothing of the field's controls sits over a talk.
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"

class PlayerManager;

class UIHideWithHud : public eng::Component {
 public:
  eng::Handle<eng::CanvasGroup> canvasGroup;  // its own when not set

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIHideWithHud>& f) { f.Field("canvasGroup", &UIHideWithHud::canvasGroup); }

 private:
  eng::Subscription dialogueStartSub_ = 0, dialogueEndSub_ = 0, hudSub_ = 0;
  eng::Handle<PlayerManager> subPlayer_;
};
