#pragma once
// The whole game on a data folder, at home on the ranch with its panel hub,
// and the player's taps on panels through the UI test driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CurrencyManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "tests/scenario/OneRoad.h"
#include "ui/GeneralCanvasManager.h"

namespace panel_test {

using namespace eng;
using one_road::Game;

struct AtHome : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<Game> game;
  std::unique_ptr<UiDriver> ui;

  void SetUp() override {
    dir = one_road::FreshDir(std::string("dino_panels_") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Random::InitState(7);
    Start();
  }
  void TearDown() override {
    ui.reset();
    game.reset();
    std::filesystem::remove_all(dir);
  }
  // A new run of the game on the same save, at home once the pens are bound.
  void Start() {
    ui.reset();
    game.reset();
    game = std::make_unique<Game>(dir);
    ASSERT_TRUE(game->RunUntil([&] { return game->scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game->Run(2.5f);
    ui = std::make_unique<UiDriver>(game->world);
  }
  GeneralCanvasManager& hub() { return *GeneralCanvasManager::instance; }
  CurrencyManager& wallet() { return *CurrencyManager::instance; }
  void Run(float s) { game->Run(s); }
  bool Tap(GameObject* go) {
    bool ok = ui->Click(go);
    EXPECT_TRUE(ok) << ui->lastError();
    game->Step();
    return ok;
  }
  bool Tap(const std::string& path) { return Tap(ui->Find(path)); }
  GameObject* Child(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (Transform* t : root->transform().children()) {
      if (t->gameObject()->name() == name) return t->gameObject();
      if (GameObject* deeper = Child(t->gameObject(), name)) return deeper;
    }
    return nullptr;
  }
  // Closes every reward pop-up in view, as the player does after a purchase.
  void DismissPopUps() {
    for (int i = 0; i < 8 && ui->IsVisible("Pop Up Reward"); ++i) {
      ASSERT_TRUE(ui->Click("Pop Up Reward/Box/Btn OK")) << ui->lastError();
      game->Step(2);
    }
  }
  // Drags a scroll view's content until the widget is inside its viewport,
  // as a finger would.
  void ScrollIntoView(ScrollRect& scroll, GameObject* widget) {
    auto* view = scroll.GetComponent<RectTransform>();
    auto* content = scroll.content.get();
    auto* target = widget->GetComponent<RectTransform>();
    ASSERT_TRUE(view && content && target);
    // Nested fitters settle over a few passes, as over a few drawn frames.
    for (int i = 0; i < 3; ++i) game->world.Service<UiSystem>().RebuildLayout();
    const UiRect v = view->screenRect(), w = target->screenRect();
    Vec2 move{0, 0};
    if (w.x < v.x) move.x = v.x - w.x + 4;
    if (w.x + w.width > v.x + v.width) move.x = (v.x + v.width) - (w.x + w.width) - 4;
    if (w.y < v.y) move.y = v.y - w.y + 4;
    if (w.y + w.height > v.y + v.height) move.y = (v.y + v.height) - (w.y + w.height) - 4;
    const float scale = w.width / std::max(1.0f, target->rect().width);
    scroll.SetContentPosition(content->anchoredPosition + move / scale);
    game->Step();
  }
};

}  // namespace panel_test
