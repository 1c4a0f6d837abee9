#pragma once
// A button: a click (press and release on it, primary button) while it is
// interactable calls the authored onClick bindings, then the code
// listeners. A click while it cannot act does nothing at all.
#include "engine/runtime/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;
  SceneEvent onClickAuthored;  // "onClick" in content

  // Acts as a click would; false when the button cannot act.
  bool Press();
  void OnPointerClick(PointerEventData& e) override;

  static void Reflect(FieldList<Button>& f) {
    f.Inherit<Selectable>().Field("onClick", &Button::onClickAuthored).Callable("Press", &Button::PressForContent);
  }

 private:
  void PressForContent() { Press(); }
};

}  // namespace eng
