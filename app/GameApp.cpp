#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Registration.h"
#include "app/WindowLink.h"
#include "core/AppLifecycle.h"
#include "core/CoreStartup.h"
#include "core/data/ScenePortalSO.h"
#include "core/scenes/LaunchSceneLoader.h"
#include "devtools/DeveloperMode.h"
#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdsSettings.h"
#include "engine/adsview/AdOverlay.h"
#include "engine/audio/SfxTrack.h"
#include "engine/input/Input.h"
#include "engine/quality/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSystem.h"

bool DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "offscreen") return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

namespace {

// Whether some travel destination leads to the scene.
bool IsDestination(const std::string& scene) {
  for (const ScenePortalSO* p : eng::AssetDatabase::Get().All<ScenePortalSO>())
    if (p->sceneName == scene) return true;
  return false;
}

std::string ConfiguredFirstScene() {
  try {
    eng::Json cfg = eng::Content::ReadJson(eng::Content::Path("game.json"));
    if (cfg.contains("firstScene") && cfg["firstScene"].is_string()) return cfg["firstScene"].get<std::string>();
  } catch (const eng::ContentError& e) {
    eng::Log::Error(e.what());
  }
  return "Launch";
}

}  // namespace

// A playable scene asked for with --scene is reached through the launch
// scene, so the persistent managers and the save come up first.
std::string StartingScene(const AppOptions& o) {
  std::string launch = ConfiguredFirstScene();
  LaunchSceneLoader::destinationOverride.clear();
  if (o.scene.empty() || o.scene == launch) return launch;
  if (IsDestination(o.scene)) {
    LaunchSceneLoader::destinationOverride = o.scene;
    return launch;
  }
  return o.scene;
}

namespace {

int RunHeadless(const AppOptions& o) {
  eng::World world;
  if (!LoadGameData(world)) return 1;
  try {
    eng::SceneManager::Get().LoadSceneNow(StartingScene(o));
  } catch (const eng::ContentError& e) {
    std::fprintf(stderr, "dinoranch: cannot load the first scene: %s\n", e.what());
    return 1;
  }
  int frames = o.frames < 0 ? 600 : o.frames;
  for (int i = 0; i < frames; ++i) world.Step(o.dt);
  AppLifecycle::OnApplicationQuit.Invoke();
  std::printf("headless run: %d frames of %.4f s, scene '%s', %zu objects\n", frames, o.dt,
              eng::SceneManager::Get().activeSceneName().c_str(), world.objects().size());
  return 0;
}

// The longest step the game takes after a stall (dragging the window, a
// breakpoint), so timers and physics do not leap ahead.
constexpr float kMaxFrameDt = 0.1f;

int RunWindowed(const AppOptions& o) {
  eng::World world;
  eng::Window window;  // closes before the world goes
  std::string error;
  eng::WindowOptions windowOptions;
  windowOptions.gles = o.gles || eng::WindowOptions::EsFromEnvironment();
  if (!window.Open(windowOptions, error)) {
    std::fprintf(stderr, "dinoranch: %s\n", error.c_str());
    return 2;
  }
  world.SetClock(std::make_shared<eng::SteadyClock>());
  WindowLink link(world, window);
  eng::UiSystem& ui = world.Service<eng::UiSystem>();
  // Ads wait for the player here: a full-screen overlay with a countdown and
  // a close button, which owns every tap while it shows.
  eng::AdPresenter& ads = eng::AdPresenter::Of(world);
  ads.SetMode(eng::AdPresenter::Mode::Interactive);
  ads.interactiveSeconds = eng::AdsSettings::Load().overlaySeconds;
  // Without an output device (a headless display, no sound card) the game
  // plays on silently: OpenDevice keeps the null device without opening one.
  eng::SfxTrack::Of(world).OpenDevice();
  bool typing = false;
  if (!LoadGameData(world)) return 1;
  try {
    eng::SceneManager::Get().LoadSceneNow(StartingScene(o));
  } catch (const eng::ContentError& e) {
    std::fprintf(stderr, "dinoranch: cannot load the first scene: %s\n", e.what());
    return 1;
  }

  int frames = 0;
  bool saved = false;
  auto save = [&]() {
    saved = window.SaveScreenshot(o.screenshot, error);
    if (saved)
      std::printf("screenshot saved to %s\n", o.screenshot.c_str());
    else
      std::fprintf(stderr, "dinoranch: screenshot not saved: %s\n", error.c_str());
  };
  double last = world.realtime();
  while (o.frames < 0 || frames < o.frames) {
    if (ui.wantsTextInput() != typing) {
      typing = !typing;
      typing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    bool open = link.PollEvents([&](const SDL_Event& e) {
      // Going to the background may be the last moment the game runs, and a
      // phone may end the game without a quit event of its own.
      if (e.type == SDL_APP_WILLENTERBACKGROUND) AppLifecycle::OnApplicationPause.Invoke(true);
      if (e.type == SDL_APP_DIDENTERFOREGROUND) AppLifecycle::OnApplicationPause.Invoke(false);
      if (e.type == SDL_APP_TERMINATING) AppLifecycle::OnApplicationQuit.Invoke();
    });
    if (!open) {
      // Closed early: the shown frame is gone from the back buffer, so draw
      // the scene once more as it stands and save that.
      if (!o.screenshot.empty() && frames > 0) {
        world.Step(0);
        save();
      }
      break;
    }
    double now = world.realtime();
    float dt = std::clamp(static_cast<float>(now - last), 0.0f, kMaxFrameDt);
    last = now;
    world.Step(dt);  // draws in its render phase
    ++frames;
    bool finished = o.frames >= 0 && frames >= o.frames;
    if (finished && !o.screenshot.empty()) save();
    window.Present();
    // Without vsync, wait out the rest of the frame the quality level aims for.
    double period = eng::QualitySettings::Of(world).targetFramePeriod();
    double spent = world.realtime() - now;
    if (period > 0 && spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
  }
  AppLifecycle::OnApplicationQuit.Invoke();
  if (!o.screenshot.empty() && !saved) {
    if (frames == 0) std::fprintf(stderr, "dinoranch: screenshot not saved: no frame was drawn\n");
    return 1;
  }
  return 0;
}

}  // namespace

int RunGame(const AppOptions& o) {
  eng::Log::SetConsoleVerbose(o.verbose);
  if (!o.contentDir.empty()) eng::Content::SetRoot(o.contentDir);
  if (!o.dataDir.empty()) eng::AppPaths::SetDataDir(o.dataDir);
  if (!eng::AppPaths::EnsureDataDir()) return 1;
  RegisterAllTypes();
  SetWebTimeHost(o.webTimeHost);
  DeveloperMode::enabled = o.developer;
  if (o.headless) return RunHeadless(o);
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "dinoranch: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "Run with --headless, or start it from a desktop session.\n");
    return 2;
  }
  int code = RunWindowed(o);
  // Everything SDL started (D-Bus included) is let go only by a full quit.
  SDL_Quit();
  return code;
}
