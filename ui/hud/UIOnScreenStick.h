#pragma once
// The on-screen movement stick: keeps an input stick on the widget's
// rectangle (touch or mouse drives the "Horizontal" and "Vertical" axes)
// and moves the knob image with the stick's value. The stick takes no
// presses while the widget is hidden, faded out or not interactable.
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class OnScreenStick;
}

class UIOnScreenStick : public eng::Component {
 public:
  std::string controlName = "Move Stick";
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  eng::Handle<eng::RectTransform> knob;

  // The stick as the input layer holds it (null before the first frame).
  eng::OnScreenStick* stick() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  static void Reflect(eng::FieldList<UIOnScreenStick>& f);

 private:
  void Sync();
  bool added_ = false;
};
