#pragma once
// One raw input happening, as the window layer or a script hands it to
// eng::Input. Events are queued and applied in the next Input phase, so
// everything fed between two frames belongs to the next frame.
#include <string>

#include "engine/runtime/Math.h"

namespace eng {

// Key codes are SDL keycodes (SDLK_w, SDLK_SPACE, ...): plain integers, so
// headless code needs no SDL at all.
using KeyCode = int;

// Touch ids come from the platform; the mouse uses its own id.
using PointerId = long long;
inline constexpr PointerId kMousePointer = -1;

// Mouse buttons: 0 left, 1 right, 2 middle.
enum class InputEventType {
  KeyDown,
  KeyUp,
  MouseMove,  // position (screen pixels) and delta (pixels moved)
  MouseDown,  // mouseButton at position
  MouseUp,
  TouchDown,  // pointer at position
  TouchMove,
  TouchUp,
  ButtonDown,  // a virtual button by name, pressed by a script
  ButtonUp,
  AxisHold,  // a virtual axis by name held at value until AxisRelease
  AxisRelease,
  ReleaseAll,  // focus lost: everything physical is let go
};

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  KeyCode key = 0;
  int mouseButton = 0;
  PointerId pointer = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  std::string name;
  float value = 0;
  // MouseMove only: the position is the old one plus delta (scripts).
  bool relative = false;
};

}  // namespace eng
