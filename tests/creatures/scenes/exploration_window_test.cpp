// The forest scene in a window (Xvfb in CI): the player looks at the
// nearest wild dino from a few metres, and the frame is saved as a PNG
// (DINO_EXPLORATION_PNG, else exploration.png in the working folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "player/PlayerManager.h"
#include "tests/support/Display.h"

using namespace eng;

namespace {

// Fixed frame length, so the 60 frames after the scene load are two seconds of game time however
// fast the window draws.
constexpr float kDt = 1.0f / 30.0f;

TEST(ExplorationWindow, WildDinosShowInTheForest) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  auto dir = std::filesystem::temp_directory_path() / ("dino_exploration_window_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Random::InitState(9);
  RegisterAllTypes();
  SetWebTimeHost("http://127.0.0.1:9");
  {
    // The inner block ends the window and then the world, in reverse order of declaration, before
    // the folder holding the open databases is removed.
    World world;
    world.Service<SaveStore>().Open(dir / "save.db");
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
    Window window;
    std::string error;
    ASSERT_TRUE(OpenTestWindow(window, world, error)) << error;
    // Each frame steps the world, handles the window's events and presents, so the picture on
    // screen keeps up with the simulation.
    auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        world.Step(kDt);
        window.PollEvents();
        window.Present();
      }
    };
    ASSERT_TRUE(LoadGameData(world));
    SceneManager::Get().LoadSceneNow("Launch");
    for (int i = 0; i < 600 && SceneManager::Get().activeSceneName() != "Parvo Scene"; ++i) step(1);
    SceneManager::Get().LoadSceneNow("Hutan Scene");
    step(60);

    PlayerManager* player = PlayerManager::instance.get();
    ASSERT_NE(player, nullptr);
    DinoBase* nearest = nullptr;
    // The first dino is taken without measuring, since there is nothing to compare it with; later
    // ones replace it only when strictly closer to the player.
    for (DinoBase* d : world.FindObjectsOfType<DinoBase>())
      if (!nearest || Distance(d->transform().position(), player->transform().position()) <
                          Distance(nearest->transform().position(), player->transform().position()))
        nearest = d;
    ASSERT_NE(nearest, nullptr);
    nearest->dinoAI->PauseAI();  // holds still for the picture
    Vec3 at = nearest->transform().position();
    // Six metres along both x and z puts the player about 8.5 m away.
    Vec3 from = at + Vec3(6, 0, 6);
    player->transform().SetPosition(from);
    // The height is left out of the direction, so the player stays upright even when the dino
    // stands higher or lower.
    player->transform().SetRotation(LookRotation(glm::normalize(Vec3(at.x - from.x, 0, at.z - from.z))));
    step(2);

    const char* out = std::getenv("DINO_EXPLORATION_PNG");
    // A variable that is set but empty counts as not set.
    const std::string file = out && *out ? out : "exploration.png";
    Bitmap shot;
    ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
    // A frame of one flat colour has no points that differ from its corner, so it fails here.
    EXPECT_GT(PointsUnlikeTheCorner(shot), 200);
  }
  SetWebTimeHost("");
  std::filesystem::remove_all(dir);
}

}  // namespace
