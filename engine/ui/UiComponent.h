#pragma once
// Base of the UI's own components. The UI walk visits every component of
// every UI object each frame; a role mask read through one cast is far
// cheaper than asking each object for each kind of component.
#include "engine/runtime/Component.h"

namespace eng {

class LayoutController;

class UiComponent : public Component {
 public:
  UiComponent();
  // Counts the UI components ever made: what the UI noted of an object's
  // parts (UiParts.h) still holds while no new one has been made since.
  static unsigned made();
  // Changes whenever a UI object's subtree may have changed shape: a UI
  // component made, destroyed, switched on or off (an object activated
  // carries its RectTransform along), or a rectangle given a new parent
  // through RectTransform::SetParent. Where the UI remembers how far a
  // scrolled-away row reaches, it trusts that only within one epoch.
  static unsigned structureEpoch();
  static void NoteStructureChange();

  enum Role : unsigned {
    kRect = 1u << 0,
    kCanvas = 1u << 1,
    kGroup = 1u << 2,
    kMask = 1u << 3,
    kGraphic = 1u << 4,
    kSelectable = 1u << 5,
    kLayoutGroup = 1u << 6,
    kLayoutElement = 1u << 7,
  };
  virtual unsigned uiRoles() const { return 0; }
  virtual LayoutController* layoutController() { return nullptr; }
};

}  // namespace eng
