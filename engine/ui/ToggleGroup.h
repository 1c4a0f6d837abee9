#pragma once
// Keeps at most one of its toggles on. When a toggle turns on, the others
// turn off first (each telling its listeners), and the one turned on tells
// its listeners last. Without allowSwitchOff the on toggle cannot be
// clicked off.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle off; `notify` tells their listeners.
  void NotifyToggleOn(Toggle* on, bool notify);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  std::vector<Toggle*> toggles() const;
  void SetAllTogglesOff(bool notify = true);

  static void Reflect(FieldList<ToggleGroup>& f) { f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

 private:
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace eng
