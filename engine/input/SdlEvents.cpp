// Translates SDL's events into our input events. Only event structs and
// constants are used, so this needs no SDL initialisation.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include "engine/input/Input.h"

namespace eng {

namespace {
int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}
}  // namespace

void Input::FeedSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) KeyDown(e.key.keysym.sym);
      break;
    case SDL_KEYUP:
      KeyUp(e.key.keysym.sym);
      break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as a mouse; those come through the finger events.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      MouseMove({float(e.motion.x), float(e.motion.y)}, {float(e.motion.xrel), float(e.motion.yrel)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = MouseIndex(e.button.button);
      if (b < 0) break;
      Vec2 p{float(e.button.x), float(e.button.y)};
      e.type == SDL_MOUSEBUTTONDOWN ? MouseButtonDown(b, p) : MouseButtonUp(b, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 p{e.tfinger.x * screenSize_.x, e.tfinger.y * screenSize_.y};
      // Finger ids are only unique per touch device.
      PointerId id = static_cast<PointerId>(e.tfinger.fingerId) & 0x7fffffffffffLL;
      if (e.type == SDL_FINGERDOWN)
        TouchDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        TouchMove(id, p);
      else
        TouchUp(id, p);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize({float(e.window.data1), float(e.window.data2)});
      break;
    default:
      break;
  }
}

}  // namespace eng
