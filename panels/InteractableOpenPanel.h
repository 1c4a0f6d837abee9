#pragma once
// A world target that opens a panel when used: the ranch's anvil opens the
// tool panel, its wardrobe the skin panel. What it opens is bound in the
// scene (onInteract), like a button's click.
#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"

class InteractableOpenPanel : public InteractableObject {
 public:
  eng::SceneEvent onInteract;

  void Interact() override {
    if (IsCanInteract()) onInteract.Invoke();
  }
  static void Reflect(eng::FieldList<InteractableOpenPanel>& f) {
    f.Inherit<InteractableObject>().Field("onInteract", &InteractableOpenPanel::onInteract);
  }
};
