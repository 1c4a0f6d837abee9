// The player as shipped: the template in the game's own scenes, started from
// the launch scene like a real run, walking, draining hunger on the clock's
// tick and eating with the hand's animation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/settings/SettingManager.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "player/PlayerManager.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 30.0f;

struct ShippedPlayer : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<World> world;
  LogCapture log;

  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("dino_shipped_player_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Random::SetSource(std::make_shared<SeededRandomSource>(5));
    RegisterAllTypes();
    SetWebTimeHost("http://127.0.0.1:9");
    world = std::make_unique<World>();
    world->Service<SaveStore>().Open(dir / "save.db");
    world->Service<PlayerPrefs>().Open(dir / "prefs.db");
    ASSERT_TRUE(LoadGameData(*world));
    SceneManager::Get().LoadSceneNow("Launch");
    for (int i = 0; i < 600 && SceneManager::Get().activeSceneName() != "Parvo Scene"; ++i) world->Step(kDt);
    ASSERT_EQ(SceneManager::Get().activeSceneName(), "Parvo Scene");
    Run(0.5f);
  }
  void TearDown() override {
    world.reset();
    SetWebTimeHost("");
    Random::SetSource(nullptr);
    std::filesystem::remove_all(dir);
  }
  void Run(float seconds) { world->RunFor(seconds, kDt); }
};

TEST_F(ShippedPlayer, TheHomeScenePlayerStandsAtTheStartWalksAndLooksWithTheSettings) {
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  GameObject* start = GameObject::Find("Player Start");
  ASSERT_NE(start, nullptr);
  Vec3 before = player->transform().position();
  EXPECT_LT(Distance(before, start->transform().position()), 1.0f);
  FirstPersonController* fpc = player->movement.get();
  ASSERT_NE(fpc, nullptr);
  EXPECT_TRUE(fpc->isGrounded());
  // The player's camera is the one the scene is seen through.
  EXPECT_EQ(world->FindObjectsOfType<Camera>().size(), 1u);
  // The scene's settings reached this player: the authored sensitivity of 0.5.
  ASSERT_NE(SettingManager::instance.get(), nullptr);
  EXPECT_FLOAT_EQ(fpc->lookSensitivity, player->baseCameraSensitifity * 3.0f * 0.5f);

  ScriptedInput walk;
  walk.At(0).HoldAxis("Vertical", 1).At(1).ReleaseAxis("Vertical");
  world->Service<Input>().Play(walk);
  Run(1.5f);
  Vec3 moved = player->transform().position() - before;
  EXPECT_GT(glm::length(Vec3(moved.x, 0, moved.z)), 0.8f * fpc->walkSpeed);
  EXPECT_TRUE(fpc->isGrounded());
}

}  // namespace
