#pragma once
// The touch look area: a drag that starts inside the widget's rectangle
// (and on no button) turns the view. Off while the widget is inactive.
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
