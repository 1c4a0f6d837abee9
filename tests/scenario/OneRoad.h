#pragma once
// The game on its own content, run a frame at a time, and the player's
// moves of a lasso capture: walking up to a wild dino, aiming at it, and
// holding and letting go of the fire button.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/data/ScenePortalSO.h"
#include "core/save/SaveKeys.h"
#include "core/scenes/SceneHandlerManager.h"
#include "creatures/DinoBase.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "player/PlayerManager.h"

namespace one_road {

using namespace eng;

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kExploration = "Hutan Scene";

inline std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// One run of the game on a data folder, from the launch scene. A fresh
// save starts with a player name, so the first-run panels stay closed,
// unless `firstRun` asks for the real first run.
struct Game {
  World world;
  explicit Game(const std::filesystem::path& dataDir, bool firstRun = false) {
    RegisterAllTypes();
    // Web time goes to a loopback port nobody listens on: no internet here.
    SetWebTimeHost("http://127.0.0.1:9");
    world.Service<SaveStore>().Open(dataDir / "save.db");
    if (!firstRun && !world.Service<SaveStore>().KeyExists(SaveKeys::kPlayerName))
      world.Service<SaveStore>().Save(SaveKeys::kPlayerName, std::string("Tester"));
    world.Service<PlayerPrefs>().Open(dataDir / "prefs.db");
    if (!LoadGameData(world)) throw std::runtime_error("the game data did not load");
    SceneManager::Get().LoadSceneNow("Launch");
  }
  ~Game() { SetWebTimeHost(""); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Called after every frame (the windowed run presents it).
  std::function<void()> afterFrame;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Step(kDt);
      if (afterFrame) afterFrame();
    }
  }
  void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kDt); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  const std::string& scene() { return SceneManager::Get().activeSceneName(); }
};

// Launch, the ranch, then the exploration scene through the travel service;
// returns once the scene has had `settle` seconds (spawners, the AI waking).
// False when a step never came.
inline bool TravelToExploration(Game& game, float settle = 2.0f) {
  if (!game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10)) return false;
  SceneHandlerManager* travel = SceneHandlerManager::Instance.get();
  const auto* portal = AssetDatabase::Get().Find<ScenePortalSO>("portal_hutan");
  if (!travel || !portal) return false;
  travel->SetNextScene(portal);
  travel->ProcessToNextScene();
  if (!game.RunUntil([&] { return game.scene() == kExploration; }, 10)) return false;
  game.Run(settle);
  return true;
}

inline DinoBase* NearestWildDino(World& world, Vec3 from) {
  DinoBase* best = nullptr;
  for (DinoBase* d : world.FindObjectsOfType<DinoBase>())
    if (d->IsEnemyTeam() && !d->IsDead() && d->dinoCollider &&
        (!best || Distance(d->transform().position(), from) < Distance(best->transform().position(), from)))
      best = d;
  return best;
}

// Turns the player's body and camera so the camera looks at the dino's body.
inline void Aim(PlayerManager& player, Transform& camera, DinoBase& dino) {
  Vec3 dir = dino.dinoCollider->bounds().center - camera.position();
  float yaw = std::atan2(-dir.x, -dir.z) * Mathf::Rad2Deg;
  float pitch = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z)) * Mathf::Rad2Deg;
  player.transform().SetEulerAngles({0, yaw, 0});
  camera.SetLocalEulerAngles({pitch, 0, 0});
}

// Stands the player `metres` from the dino, on the side it came from.
inline void WalkUpTo(PlayerManager& player, DinoBase& dino, float metres) {
  Vec3 d = dino.transform().position();
  Vec3 away = player.transform().position() - d;
  away.y = 0;
  away = glm::length(away) > 0.1f ? glm::normalize(away) : Vec3(0, 0, 1);
  player.transform().SetPosition(d + away * metres + Vec3(0, 0.05f, 0));
  Physics::SyncTransforms();
}

// Holds the fire button for half a second and lets go.
inline void HoldAndRelease() { Input::Get().Play(ScriptedInput().At(0).Press("Fire").At(0.5).Release("Fire")); }

}  // namespace one_road
