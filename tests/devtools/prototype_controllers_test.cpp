// The stand-alone controllers: the prototype walker's speed, sprint and
// crouch rules and its saved sensitivity, the touch camera, and the level
// selector's ladder, swim and jump rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/Registration.h"
#include "devtools/LevelSelector.h"
#include "devtools/PlayerMovement.h"
#include "devtools/TouchRotationCam.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using namespace eng;

namespace {

// Puts controllers on bare game objects in an otherwise empty world; the tests script input, step
// the world and read the controllers' fields. Input goes through one global object, while
// preferences go to a database in a folder named after the process, which is wiped before each
// fixture test so no stored value leaks in from an earlier one. The builders set a controller's
// references before the caller's first step, and a test that needs a reload simply builds a second
// controller on the same world. LevelSelect extends the fixture for the ladder and water rules,
// and the smoothing test needs no world.
struct Controllers : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dino_proto_controllers_" + std::to_string(::getpid()));
  World world;

  void SetUp() override {
    RegisterAllTypes();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
  }
  // The world is a member, so it is destroyed only after this runs and still exists while its
  // folder is removed.
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Without a slider the reference stays empty, and the sensitivity test relies on that. The body
  // starts 10 up with no floor beneath it.
  PlayerMovement* Walker(Slider* slider = nullptr) {
    GameObject* body = world.CreateGameObject("Walker");
    body->transform().SetPosition({0, 10, 0});
    PlayerMovement* m = body->AddComponent<PlayerMovement>();
    m->_controller.Reset(body->AddComponent<CharacterController>());
    if (slider) m->_sliderSensitivity.Reset(slider);
    return m;
  }
  Slider* MakeSlider() {
    GameObject* go = world.CreateGameObject("Slider");
    go->AddComponent<RectTransform>();
    Slider* s = go->AddComponent<Slider>();
    s->maxValue = 10;
    return s;
  }
};

TEST_F(Controllers, OnePhysicsStepAtWalkingSpeedTwoMovesTheBodyEightCentimetres) {
  PlayerMovement* m = Walker();
  m->isEnableHeadBob = false;
  // A step of zero length takes the new walker through its first update before z0 is read, so the
  // difference holds only the scripted step.
  world.Step(0.0f);
  const float z0 = m->transform().position().z;
  ScriptedInput hold;
  hold.HoldAxis("Vertical", 1);
  Input::Get().Play(hold);
  world.Step(0.02f);  // one fixed step
  // 0.08 in 0.02 s is 4 units per second, twice the walking speed of 2.
  EXPECT_NEAR(std::fabs(m->transform().position().z - z0), 0.08f, 1e-3f);
}

// Speeds traced: crouching multiplies 2 by 0.5 to 1, sprinting first undoes that back to 2 and
// then adds 1 for 3, and ending the sprint takes the 1 off again. Adding the bonus while still
// crouched would mix the two changes and lose the way back to 2.
TEST_F(Controllers, SprintLeavesTheCrouchFirstAndNeverStacks) {
  PlayerMovement* m = Walker();
  m->walkSpeed = 2;
  m->sprintSpeed = 1;
  m->speedReduction = 0.5f;
  const float standing = m->_controller->height;
  world.Step(0.0f);
  Input::Get().KeyDown(keys::LeftControl);
  world.Step(0.01f);
  EXPECT_TRUE(m->isCrouched);
  EXPECT_FLOAT_EQ(m->walkSpeed, 1.0f);
  EXPECT_FLOAT_EQ(m->_controller->height, standing - m->crouchHeight);
  Input::Get().KeyUp(keys::LeftControl);
  world.Step(0.01f);
  m->PlayerSprint(true);
  EXPECT_FALSE(m->isCrouched);
  EXPECT_FLOAT_EQ(m->walkSpeed, 3.0f) << "speed restored before the sprint bonus";
  m->PlayerSprint(true);
  EXPECT_FLOAT_EQ(m->walkSpeed, 3.0f) << "a second press adds nothing";
  m->PlayerSprint(false);
  m->PlayerSprint(false);
  EXPECT_FLOAT_EQ(m->walkSpeed, 2.0f);
  // A reduction of 0 leaves the speed as it is both ways.
  m->speedReduction = 0;
  // Control toggles on the press: the first press crouches, the release changes nothing and the
  // second press stands up. Scaling by 0 and dividing back would give 0 / 0, which the finite
  // check catches.
  Input::Get().KeyDown(keys::LeftControl);
  world.Step(0.01f);
  Input::Get().KeyUp(keys::LeftControl);
  world.Step(0.01f);
  Input::Get().KeyDown(keys::LeftControl);
  world.Step(0.01f);
  EXPECT_FALSE(m->isCrouched);
  EXPECT_FLOAT_EQ(m->walkSpeed, 2.0f);
  EXPECT_TRUE(std::isfinite(m->walkSpeed));
}

TEST_F(Controllers, SensitivityComesFromThePreferenceOnlyWithASlider) {
  PlayerMovement* without = Walker();
  PlayerMovement* with = Walker(MakeSlider());
  world.Step(0.01f);
  EXPECT_FLOAT_EQ(without->mouseSensitivity, 2.0f);
  EXPECT_FLOAT_EQ(with->mouseSensitivity, 0.0f) << "a missing preference reads 0";
  // Setting the value without notifying raises no change event, so ChangeSensitivity is called by
  // hand to store 3.5. The walker built afterwards must then read it into both its field and its
  // slider.
  with->_sliderSensitivity->SetValueWithoutNotify(3.5f);
  with->ChangeSensitivity();
  PlayerMovement* later = Walker(MakeSlider());
  world.Step(0.01f);
  EXPECT_FLOAT_EQ(later->mouseSensitivity, 3.5f);
  EXPECT_FLOAT_EQ(later->_sliderSensitivity->value(), 3.5f);
}

TEST_F(Controllers, TheTouchCameraTurnsRigAndPlayerWithoutAClamp) {
  GameObject* player = world.CreateGameObject("Player");
  GameObject* rig = world.CreateGameObject("Rig");
  TouchRotationCam* cam = world.CreateGameObject("Cam")->AddComponent<TouchRotationCam>();
  cam->PlayerTransform.Reset(player);
  cam->VCamera.Reset(rig);
  cam->sensitivity = 100;
  ScriptedInput look;
  look.HoldAxis("Look X", 1).HoldAxis("Look Y", 1);
  Input::Get().Play(look);
  // Ten steps of 0.1 s at sensitivity 100 with the axes held at 1 turn 10 degrees a step, 100 in
  // all. Pushing Look Y up lowers the pitch, hence -100.
  world.RunFor(1.0f, 0.1f);
  EXPECT_NEAR(cam->yrotate, 100, 1);
  EXPECT_NEAR(cam->xrotate, -100, 1) << "pitch passes 90 degrees: no clamp";
  EXPECT_NEAR(player->transform().localEulerAngles().y, 100, 1);
  EXPECT_EQ(TouchRotationCam::Instance.get(), cam);
}

TEST_F(Controllers, TheTouchCameraTurnsAtTheKeptSensitivityItsSliderShows) {
  auto camera = [&](float sceneSensitivity) {
    Slider* slider = MakeSlider();
    // The range has to reach past 80, the value stored below; the default from MakeSlider ends at
    // 10.
    slider->maxValue = 100;
    TouchRotationCam* cam = world.CreateGameObject("Cam")->AddComponent<TouchRotationCam>();
    cam->SliderSensitivity.Reset(slider);
    cam->sensitivity = sceneSensitivity;
    return cam;
  };
  TouchRotationCam* first = camera(30);
  world.Step(0.1f);
  first->SliderSensitivity->SetValueWithoutNotify(80);
  first->ChangeSensitivity();
  Destroy(first->gameObject());
  // Steps once more so the destroyed camera is gone before its successor is built.
  world.Step(0.1f);

  // The scene is loaded again: its camera says 30, the preference 80.
  TouchRotationCam* reloaded = camera(30);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(reloaded->SliderSensitivity->value(), 80.0f);
  EXPECT_FLOAT_EQ(reloaded->sensitivity, 80.0f);
  ScriptedInput look;
  look.HoldAxis("Look X", 1);
  Input::Get().Play(look);
  // Yaw is compared with its value before the run, so only the scripted second counts: 80 degrees
  // at the stored sensitivity, where the scene's own value would give 30.
  const float before = reloaded->yrotate;
  world.RunFor(1.0f, 0.1f);
  EXPECT_NEAR(reloaded->yrotate - before, 80, 1);
}

struct LevelSelect : Controllers {
  LevelPlayerController* Character() {
    GameObject* body = world.CreateGameObject("Character");
    body->transform().SetPosition({0, 1, 0});
    auto* c = body->AddComponent<LevelPlayerController>();
    c->cc.Reset(body->AddComponent<CharacterController>());
    return c;
  }
  // The tag decides what the volume means to the character and doubles as the object's name. It is
  // a trigger, so it reports overlap without pushing the body out; at y 1 its height of 4 covers y
  // from -1 to 3, around the character's start.
  GameObject* Volume(const char* tag, Vec3 at) {
    GameObject* v = world.CreateGameObject(tag);
    v->SetTag(tag);
    v->transform().SetPosition(at);
    auto* box = v->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 4, 2};
    return v;
  }
};

TEST_F(LevelSelect, LeavingALadderFallsBackToWalking) {
  LevelPlayerController* c = Character();
  GameObject* ladder = Volume("climbable", {0, 1, 0});
  world.RunFor(0.1f, 0.02f);
  EXPECT_EQ(c->characterState, CharacterState::Climbing);
  EXPECT_EQ(c->currentLadder.get(), ladder);
  // Moving the ladder away instead of the character ends the overlap without any input. No floor
  // exists, so the character must start to fall.
  ladder->transform().SetPosition({50, 1, 0});
  world.RunFor(0.1f, 0.02f);
  EXPECT_EQ(c->characterState, CharacterState::Normal);
  EXPECT_FALSE(c->currentLadder);
  EXPECT_LT(c->velocity.y, 0) << "falls after leaving";
}

TEST_F(LevelSelect, WaterSwimsAndAJumpFromTheGroundHasTheSquareRootOf160) {
  LevelPlayerController* c = Character();
  // Checks the launch speed formula, the square root of 2 * g * h with gravity negative, from the
  // controller's own fields: about 12.65.
  EXPECT_NEAR(std::sqrt(c->jumpHeight * -2.0f * c->gravity), std::sqrt(160.0f), 1e-4f);
  Volume("swimmable", {0, 1, 0});
  world.RunFor(0.1f, 0.02f);
  EXPECT_EQ(c->characterState, CharacterState::Swimming);
}

// The velocity variable carries the motion from one call to the next, so the same one must be
// passed throughout. 200 steps of 0.02 s make 4 s, or 16 smoothing times, enough to come within
// 0.001 of the target.
TEST(LevelSelectMath, SmoothingReachesItsTargetWithoutOvershoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    x = SmoothDamp(x, 10, v, 0.25f, 0.02f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 1e-3f);
  float av = 0;
  // From 350 to 10 the short way is +20, so the target is treated as 370 and the velocity is
  // positive; the long way would be -340.
  EXPECT_LT(SmoothDampAngle(350, 10, av, 0.1f, 0.02f), 360.0f + 10.0f);
  EXPECT_GT(av, 0) << "turns the short way, through 360";
}

}  // namespace
