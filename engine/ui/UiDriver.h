#pragma once
// Drives the UI the way a player would, for tests and scripted checks.
// Widgets are found by path ("Hud/Bag/Button", from an object of the first
// name) or by name. Clicks, typing and drags go through the real pointer
// routing at the widget's centre, so a hidden, greyed-out or covered widget
// does nothing and the call reports false (lastError() says why).
#include <string>

#include "engine/runtime/World.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class UiSystem;

class UiDriver {
 public:
  explicit UiDriver(World& world);

  GameObject* Find(const std::string& pathOrName) const;

  // Plain text (tags removed) of the first label on the widget or below it.
  std::string Text(const std::string& w) const { return Text(Find(w)); }
  std::string Text(GameObject* go) const;
  // Active, on a shown canvas, not faded out by a canvas group, with its
  // centre on screen and not clipped away by a mask.
  bool IsVisible(const std::string& w) const { return IsVisible(Find(w)); }
  bool IsVisible(GameObject* go) const;
  // Visible and able to act (its selectable, or its canvas groups).
  bool IsInteractable(const std::string& w) const { return IsInteractable(Find(w)); }
  bool IsInteractable(GameObject* go) const;
  // Fill amount of the widget's (or its first child's) image; -1 when none.
  float Fill(const std::string& w) const { return Fill(Find(w)); }
  float Fill(GameObject* go) const;

  bool Click(const std::string& w) { return Click(Find(w)); }
  bool Click(GameObject* go);
  // Focuses the input field on (or below) the widget and types; Enter submits.
  bool Type(const std::string& w, const std::string& text, bool submit = true) { return Type(Find(w), text, submit); }
  bool Type(GameObject* go, const std::string& text, bool submit = true);
  // Presses on `from`, moves to `to` in steps and releases: true when a
  // drop handler at `to` took the drop.
  bool Drag(const std::string& from, const std::string& to, int steps = 5) { return Drag(Find(from), Find(to), steps); }
  bool Drag(GameObject* from, GameObject* to, int steps = 5);

  Vec2 CenterOf(GameObject* go) const;
  const std::string& lastError() const { return error_; }
  UiPointerId pointerId = 90;  // a finger of its own, away from real ones

 private:
  bool Fail(const std::string& why) const;
  UiSystem& ui() const;
  World& world_;
  mutable std::string error_;
};

}  // namespace eng
