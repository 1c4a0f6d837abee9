/*
 * Holds handles to the toggles that registered and turns them off on request. Toggle calls
 * NotifyToggleOn after marking itself on; that calls back into the other toggles' setters, which
 * would refuse unless allowSwitchOff is raised meanwhile. Queries skip handles whose toggle is
 * gone.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& h : toggles_)
    if (h.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Empty handles are swept out in the same pass.
  std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Copy: listeners of the toggles turned off may change the group.
  auto list = toggles_;
  for (auto& h : list) {
    Toggle* t = h.get();
    if (!t || t == on || !t->isOn()) continue;
    // Switch-off rules are the group's business here, so bypass them.
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& h : toggles_)
    if (h && h->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (h && h->isOn()) out.push_back(h.get());
  return out;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (h) out.push_back(h.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Toggle's Set reads this flag, so raising it can leave the group with nothing on even when
  // switching off is normally refused.
  allowSwitchOff = true;
  for (Toggle* t : toggles()) {
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = keep;
}

}  // namespace eng
