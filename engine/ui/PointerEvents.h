#pragma once
// What a pointer (a touch or the mouse) is doing, and the handler
// interfaces widgets implement to hear about it. UiSystem finds, for each
// event, the nearest object from the hit object upwards with an enabled
// component implementing the interface, and calls every such component on
// that object.
#include <string>

#include "engine/runtime/Math.h"
#include "engine/runtime/Object.h"

namespace eng {

class GameObject;

// Touch fingers are 0, 1, 2, ...; the mouse is kUiMousePointer.
using UiPointerId = int;
inline constexpr UiPointerId kUiMousePointer = -1;

struct PointerEventData {
  UiPointerId pointerId = kUiMousePointer;
  int button = 0;  // 0 primary, 1 secondary, 2 middle
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  Vec2 pressPosition{0, 0};
  Vec2 scrollDelta{0, 0};
  Handle<GameObject> pointerCurrentRaycast;  // top-most object under the pointer
  Handle<GameObject> pointerEnter;
  Handle<GameObject> pointerPress;     // object that took the press (and may get the click)
  Handle<GameObject> rawPointerPress;  // object hit by the press
  Handle<GameObject> pointerDrag;      // object that takes the drag
  // A floating copy that follows a drag; raycasts of this pointer look
  // through it while the drag lasts, so it never catches its own drop.
  Handle<GameObject> dragGhost;
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  // Set by a handler to stop the same event from going further.
  bool used = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Delivered to the object under the pointer when a drag ends, before the
// dragged object hears OnEndDrag.
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

// Keys the focused widget (an input field) understands.
enum class UiKey { Backspace, Enter, Escape };

class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKey(UiKey key) = 0;
};

}  // namespace eng
