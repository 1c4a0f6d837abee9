#pragma once
// The look area: a drag that starts inside the widget's rectangle (and on
// no button) turns the view, by touch or with the mouse button held. Off
// while the widget is inactive, and while a panel of the scene's hub is
// shown, so nothing turns the view behind a panel.
#include "engine/runtime/Runtime.h"

class UILookArea : public eng::Component {
 public:
  void OnEnable() override { Sync(); }
  void OnDisable() override;
  void LateUpdate() override { Sync(); }
  static void Reflect(eng::FieldList<UILookArea>&) {}

 private:
  void Sync();
};
