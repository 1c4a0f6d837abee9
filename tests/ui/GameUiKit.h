#pragma once
// A world with the game's types, content and string tables, a screen
// canvas of 1280 x 720 and the UI test driver; templates of content/ are
// made on that canvas.
#include <gtest/gtest.h>

#include <string>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

namespace game_ui_test {

using namespace eng;

constexpr float kDt = 0.02f;

struct GameUi : ::testing::Test {
  World world;
  UiDriver ui{world};
  GameObject* canvas = nullptr;

  void SetUp() override {
    RegisterAllTypes();
    ASSERT_TRUE(LoadGameData(world));
    UiSystem::Get().SetScreenSize({1280, 720});
    canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  // A template of content/ on the canvas.
  GameObject* Make(const std::string& key) {
    GameObject* go = Instantiate(TemplateRef{key}, &canvas->transform());
    EXPECT_NE(go, nullptr) << key;
    return go;
  }
  template <class T>
  T* MakeWith(const std::string& key) {
    GameObject* go = Make(key);
    T* c = go ? go->GetComponentInChildren<T>(true) : nullptr;
    EXPECT_NE(c, nullptr) << key;
    return c;
  }
  void Run(float seconds) { world.RunFor(seconds, kDt); }
};

}  // namespace game_ui_test
