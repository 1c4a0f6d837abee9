#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fpc/FirstPersonController.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/World.h"

using namespace eng;

namespace {

constexpr float kDt = 0.02f;

struct Walker : ::testing::Test {
  World world;
  GameObject* player = nullptr;
  GameObject* head = nullptr;
  GameObject* cam = nullptr;
  FirstPersonController* fpc = nullptr;

  void SetUp() override {
    GameObject* floor = world.CreateGameObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = Vec3(200, 1, 200);
    player = world.CreateGameObject("player");
    player->transform().SetPosition({0, 1.05f, 0});
    player->AddComponent<CharacterController>();
    head = world.CreateGameObject("head", player);
    head->transform().SetLocalPosition({0, 0.7f, 0});
    cam = world.CreateGameObject("camera", head);
    fpc = player->AddComponent<FirstPersonController>();
    fpc->head = head;
    fpc->camera = cam;
    world.RunFrames(5, kDt);
  }
  void Play(const ScriptedInput& s) { world.Service<Input>().Play(s); }
  Vec3 pos() const { return player->transform().position(); }
};

}  // namespace

TEST_F(Walker, ScriptedSticksWalkAndTurnTheBody) {
  ScriptedInput s;
  s.At(0).HoldAxis("Vertical", 1).At(1).ReleaseAxis("Vertical");
  Play(s);
  world.RunFor(1.2f, kDt);
  EXPECT_NEAR(pos().z, -fpc->walkSpeed * 1.0f, 0.1f);
  EXPECT_NEAR(pos().x, 0, 1e-3f);
  EXPECT_TRUE(fpc->isGrounded());

  // 45 frames of Look X at 1, 2 degrees each: a quarter turn to the right.
  ScriptedInput turn;
  turn.At(0).HoldAxis("Look X", 1).At(45 * kDt + kDt / 2).ReleaseAxis("Look X");
  Play(turn);
  world.RunFrames(50, kDt);
  Vec3 f = player->transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-3f);
  EXPECT_NEAR(f.z, 0, 1e-3f);

  // Now "forward" walks along +x; a diagonal stick is no faster than a straight one.
  Vec3 start = pos();
  ScriptedInput diag;
  diag.At(0)
      .HoldAxis("Vertical", 1)
      .HoldAxis("Horizontal", 1)
      .At(0.5)
      .ReleaseAxis("Vertical")
      .ReleaseAxis("Horizontal");
  Play(diag);
  world.RunFor(0.7f, kDt);
  Vec3 d = pos() - start;
  EXPECT_NEAR(glm::length(Vec3(d.x, 0, d.z)), fpc->walkSpeed * 0.5f, 0.1f);
  EXPECT_GT(d.x, 0.5f);
  EXPECT_GT(d.z, 0.5f);  // right of +x is +z
}

TEST_F(Walker, ControlFlagStopsMovingAndLookingButNotFalling) {
  fpc->playerCanMove = false;
  player->transform().SetPosition({0, 4, 0});
  ScriptedInput s;
  s.At(0).HoldAxis("Vertical", 1).HoldAxis("Look X", 1).HoldAxis("Look Y", 1);
  Play(s);
  world.RunFor(1.5f, kDt);
  EXPECT_NEAR(pos().x, 0, 1e-4f);
  EXPECT_NEAR(pos().z, 0, 1e-4f);
  EXPECT_NEAR(pos().y, 1.0f, 0.06f);  // fell to the floor
  EXPECT_NEAR(player->transform().forward().z, -1, 1e-4f);
  EXPECT_EQ(fpc->pitch(), 0);

  // Look off alone: walks, does not turn.
  fpc->playerCanMove = true;
  fpc->lookEnabled = false;
  world.RunFor(0.5f, kDt);
  EXPECT_LT(pos().z, -1.5f);
  EXPECT_NEAR(player->transform().forward().z, -1, 1e-4f);

  // Look back on: pitch climbs and stops at the limit; the head keeps the
  // place the game gave it (riding moves it).
  fpc->lookEnabled = true;
  head->transform().SetLocalPosition({0, 2.5f, -0.4f});
  world.RunFor(1.0f, kDt);
  EXPECT_EQ(fpc->pitch(), fpc->maxLookAngle);
  EXPECT_NEAR(cam->transform().localEulerAngles().x, fpc->maxLookAngle, 1e-3f);
  EXPECT_EQ(head->transform().localPosition(), Vec3(0, 2.5f, -0.4f));
  EXPECT_GT(cam->transform().forward().y, 0.9f);  // looking up
}

TEST_F(Walker, FireButtonGoesToWhicheverToolHoldsTheShotButton) {
  std::vector<std::string> calls;
  auto tool = [&calls](const std::string& name) {
    return ShotButton{[&calls, name] { calls.push_back(name + " press"); },
                      [&calls, name] { calls.push_back(name + " release"); }};
  };
  fpc->SetShotButton(tool("slingshot"));

  ScriptedInput s;
  s.At(0).Press("Fire").At(0.1).Release("Fire");
  Play(s);
  world.RunFor(0.2f, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"slingshot press", "slingshot release"}));

  // Rebinding while held releases the old tool; the new one waits for a press.
  calls.clear();
  ScriptedInput hold;
  hold.At(0).Press("Fire").At(0.2).Release("Fire").At(0.3).Press("Fire").At(0.4).Release("Fire");
  Play(hold);
  world.RunFor(0.1f, kDt);
  fpc->SetShotButton(tool("lasso"));
  world.RunFor(0.4f, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"slingshot press", "slingshot release", "lasso press", "lasso release"}));

  // Disabling the controller mid-press lets go too, so no tool stays charging.
  calls.clear();
  ScriptedInput again;
  again.At(0).Press("Fire");
  Play(again);
  world.RunFor(0.1f, kDt);
  fpc->SetEnabled(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"lasso press", "lasso release"}));
}
