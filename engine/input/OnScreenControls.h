#pragma once
// On-screen touch controls: buttons and a movement stick, laid out as plain
// rectangles in screen pixels (origin top-left, y down). eng::Input owns
// them and routes touches to them; the UI toolkit may wrap them in widgets
// and keep their rectangles and visibility up to date.
//
// Every press ends in exactly one release or cancel, delivered to the
// control that took the press: a release counts wherever the pointer is
// let go, and a control hidden, made non-interactable or removed while held
// gets a cancel in the next Input phase instead of a release.
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"

namespace eng {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const ScreenRect&) const = default;
};

class Input;

class OnScreenControl {
 public:
  virtual ~OnScreenControl() = default;
  OnScreenControl(const OnScreenControl&) = delete;
  OnScreenControl& operator=(const OnScreenControl&) = delete;

  const std::string& name() const { return name_; }
  const ScreenRect& rect() const { return rect_; }
  void SetRect(ScreenRect r) { rect_ = r; }

  bool visible() const { return visible_; }
  bool interactable() const { return interactable_; }
  // Hiding or disabling a held control cancels its press.
  void SetVisible(bool v);
  void SetInteractable(bool v);
  // Takes new presses: visible and interactable.
  bool usable() const { return visible_ && interactable_; }

  bool held() const { return held_; }
  // The pointer holding the control (meaningful while held).
  PointerId pointer() const { return pointer_; }

  Event<> OnPress;
  Event<> OnRelease;
  Event<> OnCancel;

 protected:
  explicit OnScreenControl(std::string name, ScreenRect rect) : name_(std::move(name)), rect_(rect) {}

 private:
  friend class Input;
  std::string name_;
  ScreenRect rect_;
  bool visible_ = true;
  bool interactable_ = true;
  bool held_ = false;
  bool cancelPending_ = false;
  bool removed_ = false;
  PointerId pointer_ = 0;
};

// Drives a virtual button (GetButton and friends) while pressed.
class OnScreenButton : public OnScreenControl {
 public:
  OnScreenButton(std::string name, ScreenRect rect, std::string button)
      : OnScreenControl(std::move(name), rect), button_(std::move(button)) {}
  const std::string& button() const { return button_; }

 private:
  std::string button_;
};

// Drives two virtual axes with the offset of the holding pointer from the
// stick's centre, divided by its radius and kept inside the unit circle
// (screen up is +vertical). A press must start inside the rectangle; the
// pointer may then wander anywhere.
class OnScreenStick : public OnScreenControl {
 public:
  OnScreenStick(std::string name, ScreenRect rect, std::string horizontalAxis, std::string verticalAxis)
      : OnScreenControl(std::move(name), rect),
        horizontalAxis_(std::move(horizontalAxis)),
        verticalAxis_(std::move(verticalAxis)) {}

  const std::string& horizontalAxis() const { return horizontalAxis_; }
  const std::string& verticalAxis() const { return verticalAxis_; }
  // Half the rectangle's smaller side unless set.
  float radius() const { return radius_ > 0 ? radius_ : std::min(rect().w, rect().h) * 0.5f; }
  void SetRadius(float r) { radius_ = r; }
  // Rounds each component to -1, 0 or 1 (digital movement; a diagonal
  // is then (1, 1)).
  bool snapToWholeSteps() const { return snap_; }
  void SetSnapToWholeSteps(bool s) { snap_ = s; }

  // Zero while not held.
  Vec2 value() const { return value_; }
  // The value a pointer at `p` gives.
  Vec2 ValueAt(Vec2 p) const;

 private:
  friend class Input;
  std::string horizontalAxis_;
  std::string verticalAxis_;
  float radius_ = 0;
  bool snap_ = false;
  Vec2 value_{0, 0};
};

}  // namespace eng
