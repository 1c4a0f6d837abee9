// The rope round a lassoed dino: a closed loop about its hit box whose front
// faces the player whichever way the dino looks, then back to the hand.
#include <gtest/gtest.h>

#include "tests/player/lasso_capture/LassoRig.h"

using namespace eng;
using namespace lasso_test;

namespace {

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(LassoRope, LoopsRoundTheHitBoxWithItsFrontTowardThePlayer) {
  struct Case {
    float yaw;  // 0: the dino looks away from the player, 180: at the player
    float multiplier;
  };
  for (Case c : {Case{0, 1}, Case{180, 1}, Case{180, 1.5f}}) {
    LassoRig rig;
    DinoBase* dino = rig.MakeDino(5, false, c.yaw);  // hit box 1 x 1.2 x 2 at (0, 1, -5)
    rig.rope->ropeRadiusMultiplier = c.multiplier;
    rig.Step();
    rig.rope->ThrowLassoRope(dino);
    const std::string what = "yaw " + std::to_string(c.yaw) + " x" + std::to_string(c.multiplier);
    const float m = c.multiplier;
    // The player stands at +z of the dino: the front is the near side, and
    // the loop goes front, right (as the dino faces the player), back, left.
    ExpectNear(rig.rope->front, {0, 1, -5 + 1.0f * m}, what);
    ExpectNear(rig.rope->back, {0, 1, -5 - 1.0f * m}, what);
    ExpectNear(rig.rope->right, {-0.5f * m, 1, -5}, what);
    ExpectNear(rig.rope->left, {0.5f * m, 1, -5}, what);

    const auto& line = rig.line->positions();
    ASSERT_EQ(line.size(), 81u) << what;
    ExpectNear(line[0], rig.rope->front, what);
    ExpectNear(line[20], rig.rope->right, what);
    ExpectNear(line[40], rig.rope->back, what);
    ExpectNear(line[60], rig.rope->left, what);
    ExpectNear(line[80], rig.hand->transform().position(), what);
    // Between the corners the curve bulges outward, never through the body.
    EXPECT_GT(glm::length(Vec3(line[10].x, 0, line[10].z + 5)), 0.5f * m) << what;
  }
}

TEST(LassoRope, ResolutionSetsThePointsPerSide) {
  LassoRig rig;
  DinoBase* dino = rig.MakeDino(5);
  rig.rope->curveResolution = 2;
  rig.Step();
  rig.rope->ThrowLassoRope(dino);
  EXPECT_EQ(rig.line->positionCount(), 9);
  // Without a hand there is nothing to tie the loop to: nothing is drawn.
  rig.rope->hand = nullptr;
  rig.rope->ThrowLassoRope(dino);
  EXPECT_EQ(rig.line->positionCount(), 0);
  EXPECT_EQ(rig.log.Count("Pastikan colliderDino dan hand telah di-set."), 1);
}

}  // namespace
