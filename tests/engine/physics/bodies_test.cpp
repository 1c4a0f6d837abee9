#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {
struct Bodies : ::testing::Test {
  World world;
};
}  // namespace

TEST_F(Bodies, DynamicBodyFallsLandsAndWritesItsTransform) {
  // Centred at -0.5 and 1 m thick, so the floor's top is at y = 0 and a ball at rest has its
  // centre at its radius.
  MakeBox(world, "floor", {0, -0.5f, 0}, Vec3(20, 1, 20));
  GameObject* ball = MakeBall(world, "ball", {0, 5, 0}, 0.5f);
  world.RunFor(0.5f, kDt);
  float y = ball->transform().position().y;
  // Free fall for 0.5 s: about 5 - 0.5 * 9.81 * 0.25.
  EXPECT_NEAR(y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  world.RunFor(2.0f, kDt);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.1f);

  GameObject* floating = MakeBall(world, "floating", {5, 5, 0}, 0.5f);
  floating->GetComponent<Rigidbody>()->useGravity = false;
  world.RunFor(1.0f, kDt);
  EXPECT_NEAR(floating->transform().position().y, 5.0f, 1e-4f);
}

TEST_F(Bodies, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float amount;
    float expectedVelocity;  // after one fixed step, mass 2
  };
  // With mass 2 and a step of 0.02 s, the impulse gives 10 / 2 = 5 and the force 100 / 2 * 0.02 =
  // 1. The other two modes ignore mass: 10 straight away, and 100 * 0.02 = 2.
  const Case cases[] = {
      {ForceMode::Impulse, 10, 5},
      {ForceMode::VelocityChange, 10, 10},
      {ForceMode::Force, 100, 100 / 2.0f * kDt},
      {ForceMode::Acceleration, 100, 100 * kDt},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no body or leftover force carries over.
    World w;
    GameObject* ball = MakeBall(w, "ball", {0, 0, 0}, 0.5f, 2.0f);
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->AddForce({c.amount, 0, 0}, c.mode);  // before the body is built: kept until it is
    w.Step(kDt);
    EXPECT_NEAR(body->velocity().x, c.expectedVelocity, 1e-3f) << static_cast<int>(c.mode);
    // A force lasts one step only; impulses stay in the velocity.
    w.Step(kDt);
    EXPECT_NEAR(body->velocity().x, c.expectedVelocity, 1e-3f) << static_cast<int>(c.mode);
  }
}

TEST_F(Bodies, DragSlowsAndKinematicBodiesIgnoreForces) {
  GameObject* ball = MakeBall(world, "ball", {0, 0, 0}, 0.5f);
  auto* body = ball->GetComponent<Rigidbody>();
  body->useGravity = false;
  body->drag = 5;
  body->SetVelocity({10, 0, 0});
  world.Step(kDt);
  // Drag divides the speed each step: 10 / (1 + 5 * 0.02) is about 9.09.
  EXPECT_NEAR(body->velocity().x, 10 / (1 + 5 * kDt), 0.05f);

  GameObject* post = MakeBall(world, "post", {5, 0, 0}, 0.5f);
  auto* kin = post->GetComponent<Rigidbody>();
  kin->isKinematic = true;
  kin->AddForce({100, 0, 0}, ForceMode::Impulse);
  world.RunFrames(5, kDt);
  // Gravity was left on for this body, so an exact match shows that neither it nor the impulse
  // moves a kinematic body.
  EXPECT_EQ(post->transform().position(), Vec3(5, 0, 0));
}

TEST_F(Bodies, TeleportKeepsVelocityAndChildCollidersMoveWithTheBody) {
  MakeBox(world, "floor", {0, -0.5f, 0}, Vec3(40, 1, 40));
  // A body whose only collider sits on a child 1 m below its origin.
  GameObject* crate = world.CreateGameObject("crate");
  crate->transform().SetPosition({0, 4, 0});
  // Keeps the crate upright, so the child stays straight below and the resting heights hold.
  crate->AddComponent<Rigidbody>()->freezeRotation = true;
  GameObject* bottom = world.CreateGameObject("bottom", crate);
  bottom->transform().SetLocalPosition({0, -1, 0});
  bottom->AddComponent<BoxCollider>()->size = Vec3(1);
  world.RunFor(2.0f, kDt);
  // The child's box rests on the floor, so the body's origin is 1.5 m up.
  EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.03f);
  EXPECT_NEAR(bottom->transform().position().y, 0.5f, 0.03f);

  auto* body = crate->GetComponent<Rigidbody>();
  body->SetVelocity({3, 0, 0});
  crate->transform().SetPosition({10, 1.5f, 0});  // set from outside: a teleport
  world.Step(kDt);
  EXPECT_NEAR(crate->transform().position().x, 10 + 3 * kDt, 0.02f);
  // Friction with the floor may take a little off the 3 m/s, but the teleport must not reset it.
  EXPECT_GT(body->velocity().x, 2.5f);

  // Without its body the collider stays where it is, as static scenery.
  body->SetEnabled(false);
  world.RunFor(0.5f, kDt);
  float x = crate->transform().position().x;
  world.RunFor(0.5f, kDt);
  EXPECT_EQ(crate->transform().position().x, x);
  RaycastHit hit;
  // The ray starts above the child's box and must still hit it, now with no body attached.
  ASSERT_TRUE(Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "bottom");
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(Bodies, KinematicBodyPushesDynamicOnes) {
  GameObject* pusher = MakeBox(world, "pusher", {-2, 0.5f, 0}, Vec3(1));
  pusher->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* ball = MakeBall(world, "ball", {0, 0.5f, 0}, 0.4f);
  // There is no floor here, so without this the ball would drop out of the pusher's way.
  ball->GetComponent<Rigidbody>()->useGravity = false;
  // Fifty moves of 0.05 m take the pusher from x = -2 to 0.5. The gap between the surfaces is 1.1
  // m, so contact comes after about 22 steps.
  for (int i = 0; i < 50; ++i) {
    pusher->transform().Translate({0.05f, 0, 0});
    world.Step(kDt);
  }
  // Touching surfaces put the centres 0.5 + 0.4 = 0.9 m apart; 0.7 leaves room for some overlap
  // while pushing.
  EXPECT_GT(ball->transform().position().x, pusher->transform().position().x + 0.7f);
}

TEST_F(Bodies, MoreTouchingPairsThanTheContactPoolsHoldAllLand) {
  // 30 x 24 balls on one floor: more ball-floor contacts than the dispatcher
  // keeps pooled, so the later ones come from the heap and must hold as well.
  MakeBox(world, "floor", {0, -0.5f, 0}, Vec3(100, 1, 100));
  std::vector<GameObject*> balls;
  for (int x = 0; x < 30; ++x)
    for (int z = 0; z < 24; ++z) balls.push_back(MakeBall(world, "ball", {x * 2.0f - 30, 1.0f, z * 2.0f - 24}, 0.5f));
  world.RunFor(1.5f, kDt);
  int resting = 0;
  for (GameObject* b : balls)
    if (std::abs(b->transform().position().y - 0.5f) < 0.03f) ++resting;
  EXPECT_EQ(resting, static_cast<int>(balls.size()));
}
