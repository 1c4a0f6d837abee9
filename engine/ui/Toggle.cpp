/*
 * Changes state through Set, which checks the group's rule, has the group turn the others off,
 * then updates the graphic and the listeners. Clicks and both public setters end there. Membership
 * follows enabling: OnEnable registers and OnDisable unregisters, while the group handle is kept.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::Reflect(FieldList<Toggle>& f) {
  f.Inherit<Selectable>()
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChangedAuthored)
      .Field("group", &Toggle::group_)
      .Field("isOn", &Toggle::isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    // Two toggles authored on in one group: the later one wins, quietly.
    if (isOn_) g->NotifyToggleOn(this, false);
  }
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_.get() == g) return;
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  // An inactive toggle only stores the group and registers later, in OnEnable.
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this, true);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The last toggle on in a group that must keep one cannot be switched off.
  if (!on && grouped && !g->allowSwitchOff) return;
  // Stored before the group is told, so listeners of the toggles going off already see this one
  // on.
  isOn_ = on;
  if (on && grouped) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) {
    onValueChangedAuthored.Invoke();
    onValueChanged.Invoke(isOn_);
  }
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace eng
