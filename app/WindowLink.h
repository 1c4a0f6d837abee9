#pragma once
// A world's link to its window, shared by the game and the window tests:
// the renderer draws into the window, UI sprites become its textures, and
// its events reach the ad overlay first (which owns every tap while an ad
// shows), then the UI and the input layer. A touch that lands on a widget
// is the widget's, not the view's or a stick's.
#include <functional>

#include "engine/runtime/World.h"

union SDL_Event;

namespace eng {
class Window;
}

class WindowLink {
 public:
  WindowLink(eng::World& world, eng::Window& window);
  // Handles pending events; `also` sees each one after the world did.
  // False once the window should close.
  bool PollEvents(const std::function<void(const SDL_Event&)>& also = {});

 private:
  eng::World& world_;
  eng::Window& window_;
};
