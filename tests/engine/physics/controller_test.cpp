#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {

struct Controller : ::testing::Test {
  World world;
  CharacterController* cc = nullptr;

  void SetUp() override {
    MakeBox(world, "floor", {0, -0.5f, 0}, Vec3(100, 1, 100));
    GameObject* player = world.CreateGameObject("player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 1.1f, 0});
    cc = player->AddComponent<CharacterController>();
  }
  Vec3 pos() const { return cc->transform().position(); }
  // Frames of walking with gravity, the way a first-person walker drives it.
  void Walk(Vec3 perSecond, int frames) {
    float vy = 0;
    for (int i = 0; i < frames; ++i) {
      world.Step(kDt);
      vy = cc->isGrounded() ? -1.0f : vy - 9.81f * kDt;
      cc->Move((perSecond + Vec3(0, vy, 0)) * kDt);
    }
  }
};

}  // namespace

TEST_F(Controller, FallsToTheGroundAndStaysGrounded) {
  cc->transform().SetPosition({0, 3, 0});
  Walk(Vec3(0), 60);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(pos().y, 1.0f, cc->skinWidth + 0.01f);
  // Not moving at all still reads the ground.
  EXPECT_EQ(cc->Move(Vec3(0)) & CollisionBelow, CollisionBelow);
}

TEST_F(Controller, SlidesAlongAWallInsteadOfStopping) {
  MakeBox(world, "wall", {0, 1, -2}, Vec3(20, 2, 0.5f));  // face at z = -1.75
  Walk(Vec3(0), 5);
  // Walk diagonally into the wall: x keeps going, z stops at the wall.
  Walk(Vec3(2, 0, -2), 100);
  EXPECT_NEAR(pos().x, 4.0f, 0.1f);
  EXPECT_LT(pos().z, -1.1f);
  EXPECT_GT(pos().z, -1.75f + cc->radius - 0.01f);
  EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Controller, WalksUpGentleSlopesStaysOnThemAndIsStoppedBySteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case& c : {Case{20, true}, Case{60, false}}) {
    World w;
    MakeBox(w, "floor", {0, -0.5f, 0}, Vec3(100, 1, 100));
    // A 12 m ramp rising towards -z from the floor at z = -2.
    float t = c.degrees * Mathf::Deg2Rad;
    GameObject* ramp = MakeBox(w, "ramp", {0, 6 * std::sin(t), -2 - 6 * std::cos(t)}, Vec3(6, 0.2f, 12));
    ramp->transform().SetEulerAngles({c.degrees, 0, 0});
    GameObject* player = w.CreateGameObject("player");
    player->transform().SetPosition({0, 1.1f, 2});
    auto* ctl = player->AddComponent<CharacterController>();
    float vy = 0;
    for (int i = 0; i < 150; ++i) {
      w.Step(kDt);
      vy = ctl->isGrounded() ? -1.0f : vy - 9.81f * kDt;
      ctl->Move(Vec3(0, vy, -3) * kDt);
    }
    float y = player->transform().position().y;
    if (c.climbs) {
      EXPECT_GT(y, 2.5f) << c.degrees;
      // Standing still on the slope: grounded, and it does not slide down.
      float z = player->transform().position().z;
      for (int i = 0; i < 50; ++i) {
        w.Step(kDt);
        ctl->Move(Vec3(0, -1, 0) * kDt);
      }
      EXPECT_TRUE(ctl->isGrounded()) << c.degrees;
      EXPECT_NEAR(player->transform().position().z, z, 0.02f) << c.degrees;
    } else {
      EXPECT_LT(y, 1.6f) << c.degrees;
    }
  }
}

TEST_F(Controller, ClimbsAStepButNotAWall) {
  MakeBox(world, "step", {0, 0.1f, -3}, Vec3(4, 0.2f, 2));   // 0.2 m high
  MakeBox(world, "ledge", {6, 0.5f, -3}, Vec3(4, 1.0f, 2));  // 1 m high
  Walk(Vec3(0, 0, -2), 100);
  EXPECT_NEAR(pos().y, 1.2f, cc->skinWidth + 0.02f);
  EXPECT_LT(pos().z, -2.5f);

  cc->transform().SetPosition({6, 1.1f, 0});
  Walk(Vec3(0, 0, -2), 100);
  EXPECT_NEAR(pos().y, 1.0f, cc->skinWidth + 0.02f);
  EXPECT_GT(pos().z, -2.0f + cc->radius - 0.05f - 0.01f);
}

TEST_F(Controller, SettingThePositionTeleportsForReal) {
  Walk(Vec3(0), 5);
  MakeBox(world, "far floor", {50, 9.5f, 50}, Vec3(10, 1, 10));
  cc->transform().SetPosition({50, 11, 50});
  // Right after, before any step: queries and the next move start there.
  EXPECT_EQ(cc->bounds().center, Vec3(50, 11, 50));
  auto hits = Physics::OverlapSphere({50, 11, 50}, 0.1f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], cc);
  Walk(Vec3(1, 0, 0), 10);
  EXPECT_NEAR(pos().x, 50.2f, 0.01f);
  EXPECT_NEAR(pos().y, 11.0f, cc->skinWidth + 0.01f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Controller, PushedOutOfThingsThatOverlapIt) {
  Walk(Vec3(0), 5);
  // A crate dropped onto the player's spot pushes nothing, but the player
  // steps out of it on its next move instead of being stuck inside.
  MakeBox(world, "crate", {0.6f, 1, 0}, Vec3(1, 2, 1));
  cc->Move(Vec3(0));
  EXPECT_LT(pos().x, 0.6f - 0.5f - cc->radius + 0.02f);
}
