// The ranch in developer mode in a window (Xvfb in CI): the DEV button
// tapped open, a cheat pressed, and the view saved as a picture:
// DINO_DOCS_DIR/developer_panel.png when that is set, else in the working
// folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "devtools/DeveloperMode.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDriver.h"
#include "tests/scenario/OneRoad.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

TEST(DeveloperPanelWindow, TheToolsOpenFromTheDevButton) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = FreshDir("dino_dev_window");
  DeveloperMode::enabled = true;
  Random::InitState(7);
  {
    Game game(dir);
    Window window;
    std::string error;
    // The panel shows its own frame rate.
    ASSERT_TRUE(OpenTestWindow(window, game.world, error, {.frameStats = false})) << error;
    PresentEachFrame(game, window);
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Run(2.0f);

    UiDriver ui(game.world);
    ASSERT_TRUE(ui.Click("devToggle")) << ui.lastError();
    game.Step();
    ASSERT_TRUE(ui.IsVisible("Developer Tools"));
    ASSERT_TRUE(ui.Click("tpPen")) << ui.lastError();  // stand before the pens
    ASSERT_TRUE(ui.Click("exp")) << ui.lastError();
    game.Run(1.0f);  // the frame-rate readout has counted

    game.world.Step(kDt);
    const char* docs = std::getenv("DINO_DOCS_DIR");
    const std::string file = docs && *docs ? std::string(docs) + "/developer_panel.png" : "developer_panel.png";
    Bitmap shot;
    ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
    EXPECT_GE(shot.width, 640);
  }
  DeveloperMode::enabled = false;
  std::filesystem::remove_all(dir);
}

}  // namespace
