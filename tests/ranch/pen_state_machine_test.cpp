// The simple pen-dino state machine on its own: idle pauses of 2 to 4
// whole seconds, walks that stay inside the pen box, the three outcomes of
// the random draw, and the order of a state change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "ranch/DinoKandangAI.h"
#include "ranch/IdleDinoKandangState.h"
#include "ranch/PatrolDinoKandangState.h"

using namespace eng;

namespace {

constexpr float kDt = 0.0625f;  // exact in binary, so the pauses end on known frames

struct PenStateMachine : ::testing::Test {
  World world;
  std::shared_ptr<ScriptedRandomSource> draws = std::make_shared<ScriptedRandomSource>();
  AnimatorController controller;
  GameObject* pen = nullptr;
  DinoKandangAI* host = nullptr;
  Animator* anim = nullptr;

  void SetUp() override {
    Random::SetSource(draws);
    controller.id = "test_pen_dino";
    controller.parameters = {{"isIdle", AnimatorParameterType::Bool, 0}, {"isWalk", AnimatorParameterType::Bool, 0}};
    controller.states = {{"Idle", {}, "", 1}};
    // A pen 8 m wide along x and 4 m deep along z.
    pen = world.CreateGameObject("Kandang");
    pen->transform().SetPosition({10, 0, -5});
    pen->AddComponent<BoxCollider>()->size = {8, 2, 4};
    GameObject* dino = world.CreateGameObject("Kandang Dino");
    dino->transform().SetPosition({10, 0, -5});
    anim = dino->AddComponent<Animator>();
    anim->SetController(&controller);
    host = dino->AddComponent<DinoKandangAI>();
    host->InitaliazeDino(std::make_shared<OwnedDino>(), anim, pen);
  }
  void TearDown() override { Random::SetSource(nullptr); }

  void Step(int frames = 1) { world.RunFrames(frames, kDt); }
  template <class T>
  T* Current() const {
    return dynamic_cast<T*>(host->currentState.get());
  }
  // Unit draws that put a walk's target at `distanceUnit` of the largest
  // reach, at `angleUnit` of a full turn, on the unit circle's rim.
  void ScriptWalk(double distanceUnit, double angleUnit, double radiusUnit = 1) {
    draws->Push(distanceUnit);
    draws->Push(angleUnit);
    draws->Push(radiusUnit);
  }
};

TEST_F(PenStateMachine, AnIdlePauseLastsTwoToFourWholeSecondsThenTheHostDrawsAgain) {
  Step();
  ASSERT_NE(Current<IdleDinoKandangState>(), nullptr) << "the first frame starts with a pause";
  struct Case {
    double draw;
    int seconds;
  };
  for (const Case& c : {Case{0.0, 2}, Case{0.5, 3}, Case{1.0, 4}}) {
    SCOPED_TRACE(c.seconds);
    draws->Push(c.draw);
    host->ChangeState(std::make_unique<IdleDinoKandangState>(host));
    auto* idle = Current<IdleDinoKandangState>();
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->duration, static_cast<float>(c.seconds));
    EXPECT_TRUE(anim->GetBool("isIdle"));
    const int frames = static_cast<int>(c.seconds / kDt);
    Step(frames - 1);
    EXPECT_EQ(Current<IdleDinoKandangState>(), idle) << "one frame short of the pause";
    draws->Push(0.5);  // the next state: a walk
    ScriptWalk(1, 0);
    Step();
    ASSERT_NE(Current<PatrolDinoKandangState>(), nullptr) << "the pause ends on its last frame";
    EXPECT_FALSE(anim->GetBool("isIdle"));
    EXPECT_TRUE(anim->GetBool("isWalk"));
  }
}

TEST_F(PenStateMachine, AWalkNeverTargetsFartherFromThePenCentreThanHalfTheBoxsSmallerSide) {
  Step();
  const Vec3 centre = pen->transform().position();
  const float reach = 2;  // half of the 4 m depth, the smaller side
  // Scripted edges: the largest reach along x, where the box is wider, and
  // a direction too short to normalise.
  struct Case {
    double distance, angle, radius;
    Vec3 expected;
  };
  for (const Case& c : {Case{1, 0, 1, centre + Vec3(reach, 0, 0)}, Case{1, 0.25, 1, centre + Vec3(0, 0, reach)},
                        Case{1, 0.3, 0, centre}}) {
    ScriptWalk(c.distance, c.angle, c.radius);
    PatrolDinoKandangState walk(host);
    walk.EnterState();
    EXPECT_NEAR(Distance(walk.destination, c.expected), 0, 1e-4f);
  }
  // Seeded draws over the whole range.
  Random::InitState(7);
  float farthest = 0;
  for (int i = 0; i < 500; ++i) {
    PatrolDinoKandangState walk(host);
    walk.EnterState();
    EXPECT_FLOAT_EQ(walk.destination.y, centre.y);
    farthest = std::max(farthest, Distance(walk.destination, centre));
  }
  EXPECT_LE(farthest, reach + 1e-4f);
  EXPECT_GT(farthest, reach * 0.9f) << "the draws reach out to the limit";
}

TEST_F(PenStateMachine, TheDrawGivesANewIdleANewWalkOrKeepsTheStateAndAWalkEndsWithinOneMetre) {
  Step();
  DinoKandangStateAI* first = host->currentState.get();
  ASSERT_NE(Current<IdleDinoKandangState>(), nullptr);

  draws->Push(0.0);  // 0: a new idle state
  host->SetRandomState();
  EXPECT_NE(host->currentState.get(), first);
  EXPECT_NE(Current<IdleDinoKandangState>(), nullptr);
  EXPECT_TRUE(anim->GetBool("isIdle")) << "the new pause re-entered after the old one left";

  DinoKandangStateAI* second = host->currentState.get();
  draws->Push(0.9);  // 2: the current state stays
  host->SetRandomState();
  EXPECT_EQ(host->currentState.get(), second);

  draws->Push(0.5);  // 1: a walk, to 2 m along x
  ScriptWalk(1, 0);
  host->SetRandomState();
  auto* walk = Current<PatrolDinoKandangState>();
  ASSERT_NE(walk, nullptr);
  EXPECT_FALSE(anim->GetBool("isIdle"));
  const Vec3 target = walk->destination;

  // Exactly 1 m away is not there yet.
  host->transform().SetPosition(target + Vec3(1, 0, 0));
  Step(3);
  EXPECT_EQ(Current<PatrolDinoKandangState>(), walk);
  draws->Push(0.0);  // arrival asks for the next state: a pause
  host->transform().SetPosition(target + Vec3(0.5f, 0, 0));
  Step();
  EXPECT_NE(Current<IdleDinoKandangState>(), nullptr);
  EXPECT_FALSE(anim->GetBool("isWalk"));
}

// Writes what happens to it; optionally asks for the next state from
// inside its own update, as the real states do.
class RecordingState : public DinoKandangStateAI {
 public:
  RecordingState(std::vector<std::string>& log, std::string name, DinoKandangAI* host = nullptr,
                 std::unique_ptr<DinoKandangStateAI> next = nullptr)
      : log_(log), name_(std::move(name)), host_(host), next_(std::move(next)) {}
  void EnterState() override { log_.push_back("enter " + name_); }
  void UpdateState() override {
    if (next_ && host_) host_->ChangeState(std::move(next_));
    log_.push_back("update " + name_);  // still alive after handing over
  }
  void ExitState() override { log_.push_back("exit " + name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  DinoKandangAI* host_;
  std::unique_ptr<DinoKandangStateAI> next_;
};

TEST_F(PenStateMachine, AChangeLeavesTheOldStateBeforeEnteringTheNewOneEvenFromInsideAnUpdate) {
  Step();
  std::vector<std::string> log;
  host->ChangeState(std::make_unique<RecordingState>(log, "a"));
  host->ChangeState(std::make_unique<RecordingState>(log, "b", host, std::make_unique<RecordingState>(log, "c")));
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
  log.clear();
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"exit b", "enter c", "update b", "update c"}));
}

}  // namespace
