// Window events into the UI. Only SDL's event structs and constants are
// used, so this needs no SDL initialisation (tests feed made-up events).
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <cstring>

#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
int MouseButton(Uint8 sdlButton) {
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

void UiSystem::FeedSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) PointerMove(kUiMousePointer, {float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = MouseButton(e.button.button);
      if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
      Vec2 p{float(e.button.x), float(e.button.y)};
      // One mouse pointer: only the button that pressed it releases it.
      const PointerEventData* now = pointer(kUiMousePointer);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (!now || !now->pressed) PointerDown(kUiMousePointer, p, b);
      } else if (now && now->pressed && now->button == b) {
        PointerUp(kUiMousePointer, p);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      const PointerEventData* now = pointer(kUiMousePointer);
      Scroll(now ? now->position : Vec2(0), {float(e.wheel.x), float(e.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 p = Vec2(e.tfinger.x, e.tfinger.y) * screenSize();
      // Finger ids are only unique per device and may be large; keep them positive.
      UiPointerId id = static_cast<UiPointerId>(e.tfinger.fingerId & 0x3FFFFFFF);
      if (e.type == SDL_FINGERDOWN)
        PointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        PointerMove(id, p);
      else
        PointerUp(id, p);
      break;
    }
    case SDL_TEXTINPUT:
      TextInput(std::string(e.text.text, strnlen(e.text.text, sizeof e.text.text)));
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
          KeyDown(UiKey::Backspace);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (!e.key.repeat) KeyDown(UiKey::Enter);
          break;
        case SDLK_ESCAPE:
          if (!e.key.repeat) KeyDown(UiKey::Escape);
          break;
        default:
          break;
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        std::vector<UiPointerId> ids;
        for (auto& [id, s] : pointers_) ids.push_back(id);
        for (UiPointerId id : ids) PointerCancel(id);
      }
      break;
    default:
      break;
  }
}

}  // namespace eng
