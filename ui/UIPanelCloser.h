#pragma once
// What a panel's close button calls: hides the panel (its own object when
// none is named).
#include "engine/runtime/Runtime.h"

class UIPanelCloser : public eng::Component {
 public:
  eng::Handle<eng::GameObject> panel;

  void ClosePanel() {
    eng::GameObject* go = panel ? panel.get() : gameObject();
    if (go) go->SetActive(false);
  }
  static void Reflect(eng::FieldList<UIPanelCloser>& f) {
    f.Field("panel", &UIPanelCloser::panel).Callable("ClosePanel", &UIPanelCloser::ClosePanel);
  }
};
