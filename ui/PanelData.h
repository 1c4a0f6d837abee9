#pragma once
// How the panel hub hands a panel its data without knowing the panel's
// class: a panel component takes its data by implementing PanelData of the
// data's types. The hub finds the implementation on the panel it opened.
//
//   class UIPanelShop : public eng::Component, public PanelData<const ShopDataSO*> {
//     void Set(const ShopDataSO* shop) override;
//   };
//
// A panel with nothing to receive needs nothing.
#include "engine/runtime/GameObject.h"

template <class... Args>
class PanelData {
 public:
  virtual ~PanelData() = default;
  virtual void Set(Args... args) = 0;
};

// Hands `args` to the panel's receiver; false when the panel has none.
template <class... Args, class... Given>
bool HandPanelData(eng::GameObject* panel, Given&&... args) {
  if (!panel) return false;
  auto* receiver = panel->GetComponentInChildren<PanelData<Args...>>(true);
  if (!receiver) return false;
  receiver->Set(std::forward<Given>(args)...);
  return true;
}
