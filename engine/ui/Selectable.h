#pragma once
// Base of the widgets a player operates (buttons, toggles, sliders, input
// fields). A selectable acts only while interactable, active and enabled,
// and while every canvas group above lets it; otherwise its target graphic
// shows the disabled tint. It still catches the pointer when it cannot act,
// as on screen: a greyed-out button swallows the tap.
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class Selectable : public UiComponent {
 public:
  unsigned uiRoles() const override { return kSelectable; }
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  void Awake() override;
  bool IsInteractable() const;

  // Focus moved onto or away from this widget.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  static void Reflect(FieldList<Selectable>& f) {
    f.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("disabledTint", &Selectable::disabledTint);
  }
};

}  // namespace eng
