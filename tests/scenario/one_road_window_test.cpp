// The capture road in a window (Xvfb in CI): the exploration scene with its
// wild dinos, and the rope round one of them during a throw, saved as a PNG
// (DINO_ONE_ROAD_PNG, else one_road.png in the working folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Bitmap.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Window.h"
#include "player/LassoManager.h"
#include "player/LassoTieRope.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "tests/scenario/OneRoad.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

TEST(OneRoadWindow, TheRopeGoesRoundAWildDinoOnScreen) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = FreshDir("dino_one_road_window");
  Random::InitState(7);
  Game game(dir);
  Window window;
  std::string error;
  ASSERT_TRUE(OpenTestWindow(window, game.world, error)) << error;
  PresentEachFrame(game, window);
  ASSERT_TRUE(TravelToExploration(game));

  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  player->SelectTool(PlayerTool::kLasso);
  game.Step();
  LassoManager* lasso = player->GetComponentInChildren<LassoManager>();
  ASSERT_NE(lasso, nullptr);
  Transform& camera = lasso->playerCamera->transform();
  DinoBase* dino = NearestWildDino(game.world, player->transform().position());
  ASSERT_NE(dino, nullptr);
  WalkUpTo(*player, *dino, 6.0f);
  HoldAndRelease();
  for (int i = 0; i < 45 && !lasso->isCapturing; ++i) {
    Aim(*player, camera, *dino);
    game.Step();
  }
  ASSERT_TRUE(lasso->isCapturing);
  game.Run(0.5f);  // the rope is out, the dino struggles in it

  LassoTieRope* rope = player->GetComponentInChildren<LassoTieRope>();
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->lineRenderer->positionCount(), 81);

  // The frame just drawn, saved and read back.
  game.world.Step(kDt);
  const char* out = std::getenv("DINO_ONE_ROAD_PNG");
  const std::string file = out && *out ? out : "one_road.png";
  Bitmap shot;
  ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
  EXPECT_GE(shot.width, 640);
  // Not one flat colour: sky, ground, dinos, rope and HUD all differ.
  EXPECT_GT(PointsUnlikeTheCorner(shot), 200);
  std::filesystem::remove_all(dir);
}

}  // namespace
