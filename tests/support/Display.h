#pragma once
// What the window tests share: whether there is a display to open a window
// on (the suite runs them under Xvfb), and where their pictures go.
#include <cstdlib>
#include <string>

inline bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// `name` in the folder the environment variable `folderVariable` names, or
// in the working folder when it is unset.
inline std::string ShotPath(const char* folderVariable, const std::string& name) {
  const char* dir = std::getenv(folderVariable);
  return (dir && *dir ? std::string(dir) + "/" : std::string()) + name;
}
