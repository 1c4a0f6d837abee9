#pragma once
// Named key codes for game code, which never includes SDL itself. The
// values are SDL's keycodes, which is what the window feeds to Input.
#include "engine/input/InputEvent.h"

namespace eng::keys {

inline constexpr KeyCode Space = ' ';
inline constexpr KeyCode O = 'o';
inline constexpr KeyCode R = 'r';
inline constexpr KeyCode LeftShift = 0x400000E1;    // SDLK_LSHIFT
inline constexpr KeyCode LeftControl = 0x400000E0;  // SDLK_LCTRL
inline constexpr KeyCode F1 = 0x4000003A;           // SDLK_F1

}  // namespace eng::keys
