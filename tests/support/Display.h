#pragma once
// What the window tests share: whether there is a display to open a window
// on (the suite runs them under Xvfb), the window they draw a world in, and
// where their pictures go.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/World.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/DisplayFound.h"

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

struct TestWindowSetup {
  // The UI's sprites drawn from textures uploaded to the window (else the
  // widgets show their plain colours).
  bool uiSprites = false;
  // The frame-time readout a new window shows; off where a picture should
  // show only what a player sees.
  bool frameStats = true;
};

// Opens `window` without vsync, so frames follow the test's own steps, draws
// `world`'s renderer in it and gives the input the window's size. False,
// with the reason in `error`, when no window opens.
inline bool OpenTestWindow(eng::Window& window, eng::World& world, std::string& error, TestWindowSetup setup = {}) {
  eng::WindowOptions options;
  options.vsync = false;
  if (!window.Open(options, error)) return false;
  if (!setup.frameStats) window.showFrameStats = false;
  window.Attach(world.Service<eng::Renderer>());
  if (setup.uiSprites)
    world.Service<eng::UiSystem>().sprites().SetTextureProvider(
        [&window](const eng::Sprite& s) { return window.UploadTexture(s.rgba.data(), s.width, s.height); });
  eng::Input::Get().SetScreenSize(window.windowSize());
  return true;
}

// After each frame the game plays, the window takes its events and shows
// the frame.
template <class Game>
void PresentEachFrame(Game& game, eng::Window& window) {
  game.afterFrame = [&window] {
    window.PollEvents();
    window.Present();
  };
}

// Saves the frame drawn last as `file` and reads the picture back into
// `shot`; false, with the reason in `error`, when either step fails.
inline bool SaveShot(const eng::Window& window, const std::string& file, eng::Bitmap& shot, std::string& error) {
  return window.SaveScreenshot(file, error) && eng::Bitmap::Load(file, shot, error);
}

// How many points of a 16-pixel grid differ clearly from the top-left
// pixel: none on a picture of one flat colour, many on a drawn scene.
inline int PointsUnlikeTheCorner(const eng::Bitmap& shot) {
  std::uint8_t first[4], px[4];
  shot.At(0, 0, first);
  int differing = 0;
  for (int y = 0; y < shot.height; y += 16)
    for (int x = 0; x < shot.width; x += 16) {
      shot.At(x, y, px);
      if (std::abs(px[0] - first[0]) + std::abs(px[1] - first[1]) + std::abs(px[2] - first[2]) > 30) ++differing;
    }
  return differing;
}
