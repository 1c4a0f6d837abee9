#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

constexpr float kDt = 0.02f;
const std::filesystem::path kFixtures = ANIM_FIXTURES;

// A dino-shaped model: Body (Head, Tail) and four legs, with an animator.
struct AnimatorFixture : ::testing::Test {
  World world;
  GameObject* dino = nullptr;
  Animator* anim = nullptr;

  void SetUp() override {
    RegisterAnimTypes();
    world.Service<AssetDatabase>().LoadDirectory(kFixtures);
    dino = world.CreateGameObject("Dino");
    GameObject* body = world.CreateGameObject("Body", dino);
    body->transform().SetLocalPosition({0, 1, 0});
    world.CreateGameObject("Head", body)->transform().SetLocalPosition({0, 0.5f, -0.8f});
    world.CreateGameObject("Tail", body);
    for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) world.CreateGameObject(leg, dino);
    anim = dino->AddComponent<Animator>();
    anim->SetController(Clip<AnimatorController>("t_dino"));
  }
  template <class T>
  const T* Clip(const std::string& id) {
    return world.Service<AssetDatabase>().Find<T>(id);
  }
  Transform& Part(const std::string& name) {
    for (auto& go : world.objects())
      if (go->name() == name) return go->transform();
    throw std::runtime_error("no part " + name);
  }
  std::string State() const { return anim->GetCurrentStateInfo().name; }
  void Frames(int n) { world.RunFrames(n, kDt); }
};

}  // namespace

TEST_F(AnimatorFixture, TransitionsOnEachParameterKind) {
  // bool: Idle -> Walk after its 0.2 s fade
  anim->SetBool("isWalk", true);
  Frames(1);
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_EQ(anim->GetNextStateInfo().name, "Walk");
  Frames(10);
  EXPECT_EQ(State(), "Walk");
  EXPECT_FALSE(anim->IsInTransition());
  // float: greater and less
  anim->SetFloat("speed", 3);
  Frames(1);
  EXPECT_EQ(State(), "Run");
  anim->SetFloat("speed", 2.5f);  // not less than 2.5
  Frames(3);
  EXPECT_EQ(State(), "Run");
  anim->SetFloat("speed", 1);
  Frames(1);
  EXPECT_EQ(State(), "Walk");
  anim->SetBool("isWalk", false);
  Frames(11);
  EXPECT_EQ(State(), "Idle");
  // int: equals and notEquals
  anim->SetInteger("level", 2);
  Frames(2);
  EXPECT_EQ(State(), "Idle");
  anim->SetInteger("level", 3);
  Frames(1);
  EXPECT_EQ(State(), "Elder");
  anim->SetInteger("level", 4);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(anim->GetInteger("level"), 4);
  // trigger
  anim->SetTrigger("onAttack");
  Frames(1);
  EXPECT_EQ(State(), "Attack");
}

TEST_F(AnimatorFixture, TriggerIsConsumedOnceByTheTransitionThatUsesIt) {
  anim->SetTrigger("onAttack");
  anim->SetTrigger("onAttack");  // already set: still one attack
  Frames(1);
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(anim->IsTriggerSet("onAttack"));
  // The attack clip (0.5 s, no loop) leaves by its exit time and does not come back.
  Frames(25);
  EXPECT_EQ(State(), "Idle");
  Frames(30);
  EXPECT_EQ(State(), "Idle");

  // Set while the state it leads to is playing: it waits and fires after.
  anim->SetTrigger("onAttack");
  Frames(1);
  anim->SetTrigger("onAttack");
  Frames(10);
  EXPECT_EQ(State(), "Attack");
  EXPECT_TRUE(anim->IsTriggerSet("onAttack"));
  Frames(15);  // first attack over: back to idle; one transition a frame
  EXPECT_EQ(State(), "Idle");
  Frames(1);  // the waiting trigger starts the second
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(anim->IsTriggerSet("onAttack"));

  // A reset trigger fires nothing.
  Frames(26);
  ASSERT_EQ(State(), "Idle");
  anim->SetTrigger("onAttack");
  anim->ResetTrigger("onAttack");
  Frames(3);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, AnyStateBoolDoesNotRestartItsState) {
  anim->SetBool("isDead", true);
  Frames(30);
  EXPECT_EQ(State(), "Dead");
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 29 * kDt, 1e-4);
  // fall_over lies on its side once played through
  Frames(30);
  EXPECT_NEAR(Part("Body").localEulerAngles().z, 90, 0.5f);
}

TEST_F(AnimatorFixture, CrossFadeBlendsOverItsDuration) {
  anim->SetBool("isWalk", true);  // so that Walk stays once reached
  anim->CrossFade("Walk", 0.2f);
  // The fade begins in the next frame's animator step and counts from the frame after.
  for (int f = 1; f <= 10; ++f) {
    Frames(1);
    EXPECT_TRUE(anim->IsInTransition()) << f;
  }
  Frames(1);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_EQ(State(), "Walk");

  // Half way (5 frames into the fade) walk's legs are at half their swing;
  // walk has then played 0.1 s of its 0.5 s cycle.
  float walkSwing = 25 * std::sin(2 * Mathf::PI * 0.2f);
  anim->SetBool("isWalk", false);
  anim->Play("Idle");
  Frames(1);
  ASSERT_EQ(State(), "Idle");
  anim->SetBool("isWalk", true);
  anim->CrossFade("Walk", 0.2f);
  Frames(6);  // begin + 5 frames of fade
  ASSERT_TRUE(anim->IsInTransition());
  EXPECT_NEAR(Part("LegFL").localEulerAngles().x, walkSwing / 2, 0.05f);
  EXPECT_NEAR(Part("LegFR").localEulerAngles().x, -walkSwing / 2, 0.05f);

  // Play jumps at once, from the state's start.
  anim->Play("Attack");
  Frames(1);
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_EQ(anim->GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorFixture, OverrideSlotPlaysTheClipPutIntoIt) {
  EXPECT_TRUE(anim->HasSlot("Dino Skill Slot Animation"));
  EXPECT_EQ(anim->GetSlotClip("Dino Skill Slot Animation"), Clip<AnimationClip>("t_skill_a"));
  ASSERT_TRUE(anim->SetSlotClip("Dino Skill Slot Animation", Clip<AnimationClip>("t_skill_b")));
  anim->SetTrigger("TriggerSkill");
  Frames(13);
  EXPECT_EQ(State(), "Skill");
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().length, 1);
  // t_skill_b turns the head 90 degrees over its second; 0.24 s have played.
  EXPECT_NEAR(Part("Head").localEulerAngles().y, 0.24f * 90, 0.05f);
  EXPECT_FALSE(anim->pose().count("LegFL"));

  // Replaced while playing: the new clip takes over at the same normalised time.
  ASSERT_TRUE(anim->SetSlotClip("Dino Skill Slot Animation", Clip<AnimationClip>("t_skill_a")));
  Frames(1);
  EXPECT_EQ(State(), "Skill");
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.24f + kDt / 0.4f, 1e-4);
  EXPECT_TRUE(anim->pose().count("LegFL")) << "the struggle clip moves the legs";
  Frames(20);
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(Part("Head").localPosition().z, -0.8f, 1e-5) << "parts return to rest";

  LogCapture log;
  EXPECT_FALSE(anim->SetSlotClip("No Such Slot", Clip<AnimationClip>("t_skill_b")));
  EXPECT_FALSE(anim->SetSlotClip("Dino Skill Slot Animation", nullptr));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
  EXPECT_EQ(anim->GetSlotClip("Dino Skill Slot Animation"), Clip<AnimationClip>("t_skill_a"));
}

TEST_F(AnimatorFixture, EventsFireOncePerLoop) {
  std::vector<std::string> fired;
  anim->OnAnimationEvent.Subscribe([&](std::string name) { fired.push_back(name); });
  Frames(125);  // 2.5 s of the 1 s idle: its event at 0 fires at 0, 1 and 2
  EXPECT_EQ(fired, (std::vector<std::string>{"Breath", "Breath", "Breath"}));

  fired.clear();
  anim->SetBool("isWalk", true);
  anim->Play("Walk");
  Frames(1);  // the jump happens in this frame's step; the walk starts counting next frame
  Frames(100);
  // 2 s of a 0.5 s loop: events in time order, each once per loop.
  std::vector<std::string> expect;
  for (int i = 0; i < 4; ++i) {
    expect.push_back("StepL");
    expect.push_back("StepR");
  }
  EXPECT_EQ(fired, expect);

  // One long frame covering two loops raises both loops' events.
  fired.clear();
  world.Step(1.0f);
  EXPECT_EQ(fired, (std::vector<std::string>{"StepL", "StepR", "StepL", "StepR"}));

  // A clip that does not loop raises its end event once.
  fired.clear();
  anim->Play("Attack");
  Frames(40);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "Hit"), 1);
}

TEST_F(AnimatorFixture, RecordsParameterChanges) {
  Frames(2);
  anim->SetFloat("speed", 0.5f);
  anim->SetInteger("level", 7);
  anim->SetTrigger("onAttack");
  Frames(1);
  anim->SetBool("isWalk", true);
  anim->SetBool("isWalk", true);  // no change
  anim->SetTrigger("TriggerSkill");
  anim->ResetTrigger("TriggerSkill");
  const std::vector<ParameterChange> expect = {
      {2, "speed", "0.5"},   {2, "level", "7"},          {2, "onAttack", "set"},       {3, "onAttack", "consumed"},
      {3, "isWalk", "true"}, {3, "TriggerSkill", "set"}, {3, "TriggerSkill", "reset"},
  };
  EXPECT_EQ(anim->changes(), expect);
}

TEST_F(AnimatorFixture, MistakesWarnOnceAndChangeNothing) {
  LogCapture log;
  anim->SetBool("isRunning", true);
  anim->SetBool("isRunning", true);
  anim->SetFloat("isWalk", 1);             // wrong type
  anim->SetFloat("speed", std::nanf(""));  // not a number
  anim->Play("Sleep");
  anim->CrossFade("Sleep", 0.3f);
  EXPECT_FALSE(anim->GetBool("isRunning"));
  Frames(3);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 1);
  EXPECT_EQ(log.Count("'isRunning' does not exist"), 1);
  EXPECT_EQ(log.Count("'isWalk' is not a float"), 1);
  EXPECT_EQ(log.Count("'speed' cannot take"), 1);
  EXPECT_EQ(log.Count("state 'Sleep' does not exist"), 1);
  EXPECT_TRUE(anim->changes().empty());

  // An animator whose controller cannot be found warns and runs idle.
  GameObject* other = world.CreateGameObject("Villain");
  auto* lost = other->AddComponent<Animator>();
  lost->controller = "no_such_controller";
  lost->SetTrigger("onAttack");
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'no_such_controller' not found"));
  EXPECT_FALSE(lost->GetCurrentStateInfo().valid);
}

TEST(AnimatorControllerTest, BrokenControllersAreClearErrors) {
  RegisterAnimTypes();
  struct Case {
    const char* body;
    const char* message;
  };
  const std::vector<Case> cases = {
      {R"("states": [])", "at least one state"},
      {R"("states": [{"name": "A"}, {"name": "A"}])", "used twice"},
      {R"("states": [{"name": "A"}], "defaultState": "B")", "no state named 'B'"},
      {R"("states": [{"name": "A", "clip": "missing_clip"}])", "missing_clip"},
      {R"("states": [{"name": "A", "slot": "S"}])", "no slot named 'S'"},
      {R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "exitTime": 1}])", "no state named 'Z'"},
      {R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}])", "a condition or an exit time"},
      {R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": [{"param": "p"}]}])",
       "no parameter named 'p'"},
      {R"("parameters": [{"name": "p", "type": "trigger"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "when": [{"param": "p", "is": "false"}]}])",
       "does not fit"},
      {R"("parameters": [{"name": "p", "type": "float"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "when": [{"param": "p", "is": "equals", "value": 1}]}])",
       "does not fit"},
      {R"("parameters": [{"name": "p", "type": "colour"}], "states": [{"name": "A"}])", "unknown value 'colour'"},
      {R"("states": [{"name": "A", "speed": -1}])", "speed"},
      {R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "duration": -2}])",
       "cross-fade"},
  };
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "anim_bad";
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    std::ofstream(dir / "c.json") << R"({"type": "AnimatorController", "id": "bad", )" << c.body << "}";
    World w;
    try {
      w.Service<AssetDatabase>().LoadFiles({dir / "c.json"});
      ADD_FAILURE() << "accepted: " << c.body;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("c.json"), std::string::npos) << "names the file: " << e.what();
    }
    EXPECT_EQ(w.Service<AssetDatabase>().Find<AnimatorController>("bad"), nullptr);
  }
}

TEST(AnimationClipTest, BrokenClipsAreClearErrors) {
  RegisterAnimTypes();
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"("length": 0)", "longer than 0"},
      {R"("generator": "moonwalk")", "no clip generator named 'moonwalk'"},
      {R"("events": [{"time": 1.5, "name": "Hit"}])", "from 0 to 1"},
      {R"("events": [{"time": 0.5, "name": ""}])", "needs a name"},
      {R"("tracks": [{"part": "Head", "keys": []}])", "at least one key"},
      {R"("tracks": [{"part": "Head", "keys": [{"t": 0.5}, {"t": 0.2}]}])", "must increase"},
      {R"("length": 1, "tracks": [{"part": "Head", "keys": [{"t": 2}]}])", "within the clip's length"},
      {R"("generator": "walk", "tracks": [{"part": "Head", "keys": [{"t": 0}]}])", "not both"},
  };
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "anim_bad_clip";
  std::filesystem::create_directories(dir);
  for (auto [body, message] : cases) {
    std::ofstream(dir / "c.json") << R"({"type": "AnimationClip", "id": "bad", )" << body << "}";
    World w;
    try {
      w.Service<AssetDatabase>().LoadFiles({dir / "c.json"});
      ADD_FAILURE() << "accepted: " << body;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(AnimationClipTest, KeyframesInterpolateAndHoldAtTheEnds) {
  RegisterAnimTypes();
  World w;
  w.Service<AssetDatabase>().LoadDirectory(kFixtures);
  const auto* attack = w.Service<AssetDatabase>().Find<AnimationClip>("t_attack");
  ASSERT_NE(attack, nullptr);
  struct Case {
    float norm, z;
  };
  for (Case c : {Case{0, 0}, Case{0.25f, -0.15f}, Case{0.5f, -0.3f}, Case{0.75f, -0.15f}, Case{1, 0}}) {
    Pose p;
    attack->Sample(c.norm, p);
    EXPECT_NEAR(p.at("Body").position.z, c.z, 1e-5) << c.norm;
    EXPECT_EQ(p.at("Body").rotation, Quat(1, 0, 0, 0)) << "no rotation keys: rotation stays at rest";
  }
  // Every generator writes only the parts it names, with finite values.
  for (const std::string& name : ProceduralClipNames()) {
    const ProceduralClipKind* k = FindProceduralClip(name);
    for (float t : {0.0f, 0.3f, 0.77f, 1.0f}) {
      Pose p;
      k->generate(t, 1, p);
      for (auto& [part, pose] : p) {
        EXPECT_NE(std::find(k->parts.begin(), k->parts.end(), part), k->parts.end()) << name << " " << part;
        EXPECT_TRUE(std::isfinite(pose.position.x + pose.position.y + pose.position.z + pose.rotation.w)) << name;
      }
    }
  }
}

// The game's own animator content loads cleanly.
TEST(AnimatorContentTest, ShippedControllersLoad) {
  RegisterAnimTypes();
  World w;
  auto& db = w.Service<AssetDatabase>();
  ASSERT_NO_THROW(db.LoadDirectory(Content::Path("animators")));
  auto controllers = db.All<AnimatorController>();
  EXPECT_FALSE(controllers.empty());
  for (const AnimatorController* c : controllers)
    for (const auto& s : c->states)
      EXPECT_TRUE(s.clip || !s.slot.empty()) << c->id << " state " << s.name << " has no clip";
}

// How the game drives a field dino: the controller is named by id and
// loaded on first use; a skill's clip goes into the override slot.
TEST(AnimatorContentTest, FieldDinoSkillThroughTheSlot) {
  RegisterAnimTypes();
  World w;
  GameObject* model = w.CreateGameObject("Raptor");
  w.CreateGameObject("Body", model);
  auto* anim = model->AddComponent<Animator>();
  anim->controller = "animator_dino_field";
  ASSERT_TRUE(anim->SetSlotClipById("Dino Skill Slot Animation", "clip_dino_struggle"));
  anim->SetTrigger("TriggerSkill");
  w.RunFrames(7, kDt);  // 0.1 s cross-fade
  EXPECT_TRUE(anim->IsInState("Skill"));
  EXPECT_EQ(anim->GetSlotClip("Dino Skill Slot Animation")->id, "clip_dino_struggle");

  LogCapture log;
  EXPECT_FALSE(anim->SetSlotClipById("Dino Skill Slot Animation", "clip_that_is_not_there"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'clip_that_is_not_there' not found"));
  EXPECT_EQ(anim->GetSlotClip("Dino Skill Slot Animation")->id, "clip_dino_struggle") << "the slot keeps its clip";
}
