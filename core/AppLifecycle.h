#pragma once
// The application's own events, raised by the app's frame loop: going to
// the background (true) or coming back (false), and quitting.
#include "engine/runtime/Event.h"

class AppLifecycle {
 public:
  static inline eng::Event<bool> OnApplicationPause;
  static inline eng::Event<> OnApplicationQuit;
};
