#pragma once
// An on/off switch, alone or in a ToggleGroup. Its graphic (a checkmark)
// is enabled exactly while it is on.
#include "engine/runtime/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Handle<Graphic> graphic;
  Event<bool> onValueChanged;
  SceneEvent onValueChangedAuthored;  // "onValueChanged" in content

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;

  static void Reflect(FieldList<Toggle>& f);

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

}  // namespace eng
