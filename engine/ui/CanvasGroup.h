#pragma once
// Fades and gates a whole UI subtree: alpha multiplies down the hierarchy,
// interactable and blocksRaycasts must hold on every group above, unless a
// group ignores its parents' groups.
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class GameObject;

class CanvasGroup : public UiComponent {
 public:
  unsigned uiRoles() const override { return kGroup; }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined state of every enabled group on `go` and above it.
  static State Effective(const GameObject* go);

  static void Reflect(FieldList<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

}  // namespace eng
