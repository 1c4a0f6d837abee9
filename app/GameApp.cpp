#include "app/GameApp.h"

#include <cstdio>
#include <cstdlib>

#include "app/Registration.h"
#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Runtime.h"

bool DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "offscreen") return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

namespace {

std::string FirstScene(const AppOptions& o) {
  if (!o.scene.empty()) return o.scene;
  try {
    eng::Json cfg = eng::Content::ReadJson(eng::Content::Path("game.json"));
    if (cfg.contains("firstScene") && cfg["firstScene"].is_string()) return cfg["firstScene"].get<std::string>();
  } catch (const eng::ContentError& e) {
    eng::Log::Error(e.what());
  }
  return "Launch";
}

int RunHeadless(const AppOptions& o) {
  eng::World world;
  try {
    eng::SceneManager::Get().LoadSceneNow(FirstScene(o));
  } catch (const eng::ContentError& e) {
    std::fprintf(stderr, "dinoranch: cannot load the first scene: %s\n", e.what());
    return 1;
  }
  int frames = o.frames < 0 ? 600 : o.frames;
  for (int i = 0; i < frames; ++i) world.Step(o.dt);
  std::printf("headless run: %d frames of %.4f s, scene '%s', %zu objects\n", frames, o.dt,
              eng::SceneManager::Get().activeSceneName().c_str(), world.objects().size());
  return 0;
}

}  // namespace

int RunGame(const AppOptions& o) {
  if (!o.contentDir.empty()) eng::Content::SetRoot(o.contentDir);
  if (!o.dataDir.empty()) eng::AppPaths::SetDataDir(o.dataDir);
  if (!eng::AppPaths::EnsureDataDir()) return 1;
  RegisterAllTypes();
  if (o.headless) return RunHeadless(o);
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "dinoranch: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "Run with --headless, or start it from a desktop session.\n");
    return 2;
  }
  std::fprintf(stderr, "dinoranch: this build has no window yet; run with --headless\n");
  return 2;
}
