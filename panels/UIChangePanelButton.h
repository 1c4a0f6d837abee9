#pragma once
// A tab switcher: shows one of its panels and hides the others. The tab
// buttons call ChangePanel0 to ChangePanel3.
#include <vector>

#include "engine/runtime/Runtime.h"

class UIChangePanelButton : public eng::Component {
 public:
  std::vector<eng::Handle<eng::GameObject>> _panel;

  void ChangePanel(int panelIndex) {
    if (panelIndex < 0 || panelIndex >= static_cast<int>(_panel.size())) return;
    for (auto& p : _panel)
      if (eng::GameObject* go = p.get()) go->SetActive(false);
    if (eng::GameObject* go = _panel[panelIndex].get()) go->SetActive(true);
  }
  void ChangePanel0() { ChangePanel(0); }
  void ChangePanel1() { ChangePanel(1); }
  void ChangePanel2() { ChangePanel(2); }
  void ChangePanel3() { ChangePanel(3); }

  static void Reflect(eng::FieldList<UIChangePanelButton>& f) {
    using C = UIChangePanelButton;
    f.Field("_panel", &C::_panel)
        .Callable("ChangePanel0", &C::ChangePanel0)
        .Callable("ChangePanel1", &C::ChangePanel1)
        .Callable("ChangePanel2", &C::ChangePanel2)
        .Callable("ChangePanel3", &C::ChangePanel3);
  }
};

// Marks where a price sits in a layout; it holds nothing and does nothing.
class UIPriceHolder : public eng::Component {
 public:
  static void Reflect(eng::FieldList<UIPriceHolder>&) {}
};
