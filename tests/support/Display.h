#pragma once
// What the window tests share: whether there is a display to open a window
// on (the suite runs them under Xvfb), and where their pictures go.
#include <cstdlib>
#include <string>

// Set once a test finds a display: the program is about to draw through the
// GL driver, and ends without the leak check (see TestMain.cpp).
inline bool g_testFoundDisplay = false;

inline bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const bool found = (x && *x) || (w && *w);
  if (found) g_testFoundDisplay = true;
  return found;
}

// `name` in the folder the environment variable `folderVariable` names, or
// in the working folder when it is unset.
inline std::string ShotPath(const char* folderVariable, const std::string& name) {
  const char* dir = std::getenv(folderVariable);
  return (dir && *dir ? std::string(dir) + "/" : std::string()) + name;
}
