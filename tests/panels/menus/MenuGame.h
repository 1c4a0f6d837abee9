#pragma once
// The game launched on a save folder and brought to the ranch, with the UI
// test driver on its screen; a second run on the same folder is a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/scenes/SceneHandlerManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "tests/scenario/OneRoad.h"

namespace menu_test {

using namespace eng;

struct MenuGame {
  one_road::Game game;
  UiDriver ui;

  explicit MenuGame(const std::filesystem::path& dir, bool firstRun = false) : game(dir, firstRun), ui(game.world) {
    game.world.Service<UiSystem>().SetScreenSize({1280, 720});
    Input::Get().SetScreenSize({1280, 720});
    EXPECT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Run(1.5f);  // the loading screen goes, the HUD has had its first frame
  }
  void Step(int frames = 1) { game.Step(frames); }
  // The first live object of that name, or null.
  GameObject* Live(const std::string& name) {
    for (auto& o : game.world.objects())
      if (o->IsAlive() && o->name() == name) return o.get();
    return nullptr;
  }
};

// A save folder removed when the test ends.
struct SaveDir {
  std::filesystem::path path;
  explicit SaveDir(const std::string& name) : path(one_road::FreshDir(name)) {}
  ~SaveDir() { std::filesystem::remove_all(path); }
};

}  // namespace menu_test
