/*
 * Checks in which frame and phase each kind of coroutine wait resumes, and what ends a routine
 * early. Waiter's routines suspend on a wait and then call Mark, which appends the current frame
 * and phase; tests start one, step the world and compare the entries. A routine's body runs up to
 * its first wait inside StartCoroutine itself, and from then on it advances only during Step.
 * SetUp runs one frame beforehand, so no test begins in the Waiter's very first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

// Records the frame (and phase) at which each wait of a routine ended.
struct Waiter : Component {
  std::vector<int> frames;
  std::vector<FramePhase> phases;
  bool finished = false;
  int flag = 0;

  void Mark() {
    frames.push_back(Time::frameCount());
    phases.push_back(world().phase());
  }
  Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    Mark();
    finished = true;
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime{s};
    Mark();
  }
  Routine Frames() {
    // Marks before any wait, so this entry carries the frame in which StartCoroutine was called.
    Mark();
    co_await NextFrame{};
    Mark();
    co_await NextFrame{};
    Mark();
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Mark();
  }
  Routine Fixed() {
    co_await WaitForFixedUpdate{};
    Mark();
  }
  Routine Until() {
    // The predicate reads flag through this each time it is checked, so a test can release the
    // routine by setting the member from outside.
    co_await WaitUntil{[this] { return flag == 1; }};
    Mark();
  }
  Routine Child() {
    co_await WaitForSeconds{0.5f};
    Mark();
  }
  Routine Parent() {
    // Awaiting a routine runs it to its end and then continues here in the same frame, so one
    // child leaves two marks: its own and the parent's.
    co_await Child();
    Mark();
    co_await Child();
    Mark();
    finished = true;
  }
  // Never finishes by itself, so it stops marking only when something ends it from outside.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      Mark();
    }
  }
};

struct Routines : ::testing::Test {
  World world;
  Waiter* w = nullptr;
  void SetUp() override {
    w = world.CreateGameObject("w")->AddComponent<Waiter>();
    world.Step(0.1f);  // frame 1
  }
};

}  // namespace

TEST_F(Routines, GameSecondsResumeOnTheFrameTheTimeIsReached) {
  struct Case {
    float wait;
    float dt;
    int frameAfterStart;
  };
  // Started during frame 1; resumes in the first frame whose time reaches it.
  for (Case c : {Case{1.0f, 0.1f, 10}, Case{0.25f, 0.1f, 3}, Case{0.0f, 0.1f, 1}, Case{0.5f, 0.5f, 1}}) {
    w->frames.clear();
    int start = Time::frameCount();
    w->StartCoroutine(w->Seconds(c.wait));
    // The cap of 20 frames turns a routine that never resumes into a failed size check instead of
    // an endless loop.
    for (int i = 0; i < 20 && w->frames.empty(); ++i) world.Step(c.dt);
    ASSERT_EQ(w->frames.size(), 1u);
    EXPECT_EQ(w->frames[0] - start, c.frameAfterStart) << "wait " << c.wait << " dt " << c.dt;
    EXPECT_EQ(w->phases[0], FramePhase::Routines);
  }
}

TEST_F(Routines, ZeroSecondWaitYieldsExactlyOneFrame) {
  int start = Time::frameCount();
  w->StartCoroutine(w->Seconds(0));
  EXPECT_TRUE(w->frames.empty());  // not within the same frame
  world.Step(0.016f);
  ASSERT_EQ(w->frames.size(), 1u);
  EXPECT_EQ(w->frames[0], start + 1);
}

TEST_F(Routines, TimeScaleStretchesGameSecondsButNotRealtime) {
  Time::SetTimeScale(0.5f);
  w->StartCoroutine(w->Seconds(1.0f));
  w->StartCoroutine(w->Realtime(1.0f));
  // Ten frames of 0.1 s are 1.0 s of real time but 0.5 s of game time at half scale; the game wait
  // needs ten more.
  world.RunFrames(10, 0.1f);
  ASSERT_EQ(w->frames.size(), 1u);  // the real-time one
  EXPECT_FALSE(w->finished);
  world.RunFrames(10, 0.1f);
  EXPECT_TRUE(w->finished);
}

TEST_F(Routines, NextFrameEndOfFrameAndFixedStep) {
  int f = Time::frameCount();
  w->StartCoroutine(w->Frames());
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_EQ(w->frames, (std::vector<int>{f, f + 1, f + 2}));

  // Started outside a frame, end of frame means the next frame's end.
  w->frames.clear();
  w->phases.clear();
  w->StartCoroutine(w->EndOfFrame());
  world.Step(0.1f);
  ASSERT_EQ(w->frames.size(), 1u);
  EXPECT_EQ(w->phases[0], FramePhase::EndOfFrame);

  w->frames.clear();
  w->phases.clear();
  w->StartCoroutine(w->Fixed());
  // Earlier frames were 0.1 s long, five whole fixed steps each, so nothing is left over and it
  // takes two frames of 0.01 s to fill one step of 0.02 s.
  world.Step(0.01f);  // not enough for a fixed step
  EXPECT_TRUE(w->frames.empty());
  world.Step(0.01f);
  ASSERT_EQ(w->frames.size(), 1u);
  EXPECT_EQ(w->phases[0], FramePhase::Fixed);
}

TEST_F(Routines, EndOfFrameWaitFromUpdateResumesSameFrame) {
  struct Starter : Component {
    Waiter* target = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      target->StartCoroutine(target->EndOfFrame());
    }
  };
  auto* s = world.CreateGameObject("s")->AddComponent<Starter>();
  s->target = w;
  // The starter's first Update happens in the coming frame, hence the + 1. The routine must end in
  // that very frame, not in the one after.
  int f = Time::frameCount() + 1;
  world.Step(0.1f);  // Start, then Update starts the routine
  ASSERT_EQ(w->frames.size(), 1u);
  EXPECT_EQ(w->frames[0], f);
}

TEST_F(Routines, WaitUntilChecksEachFrame) {
  w->StartCoroutine(w->Until());
  world.RunFrames(3, 0.1f);
  EXPECT_TRUE(w->frames.empty());
  w->flag = 1;
  world.Step(0.1f);
  EXPECT_EQ(w->frames.size(), 1u);
}

TEST_F(Routines, ChildRoutinesRunInsideTheParent) {
  w->StartCoroutine(w->Parent());
  world.RunFrames(5, 0.1f);
  // Each child waits 0.5 s, five frames here. The second starts as soon as the first is done,
  // which gives two more marks by frame ten.
  EXPECT_EQ(w->frames.size(), 2u);  // child done, parent continued at once
  world.RunFrames(5, 0.1f);
  EXPECT_EQ(w->frames.size(), 4u);
  EXPECT_TRUE(w->finished);
  EXPECT_EQ(world.LiveRoutineCount(), 0);
}

TEST_F(Routines, StopWithTheirObjectAndOnDeactivationButNotOnDisable) {
  w->StartCoroutine(w->Forever());
  world.RunFrames(2, 0.1f);
  EXPECT_EQ(w->frames.size(), 2u);

  w->SetEnabled(false);  // a disabled component keeps its routines
  world.Step(0.1f);
  EXPECT_EQ(w->frames.size(), 3u);
  w->SetEnabled(true);

  // Deactivating the object ends its routines for good, whereas disabling the component above did
  // not.
  w->gameObject()->SetActive(false);
  w->gameObject()->SetActive(true);  // reactivating does not revive them
  world.RunFrames(2, 0.1f);
  EXPECT_EQ(w->frames.size(), 3u);
  EXPECT_EQ(world.LiveRoutineCount(), 0);

  // After reactivation new routines can be started as usual; this one ends with its object.
  w->StartCoroutine(w->Forever());
  world.Step(0.1f);
  world.Destroy(w->gameObject());
  world.RunFrames(2, 0.1f);
  EXPECT_EQ(world.LiveRoutineCount(), 0);
}

TEST_F(Routines, StopCoroutineByHandleAndInactiveStartRefused) {
  RoutineHandle h = w->StartCoroutine(w->Forever());
  world.Step(0.1f);
  w->StopCoroutine(h);
  world.RunFrames(3, 0.1f);
  EXPECT_EQ(w->frames.size(), 1u);

  LogCapture log;
  w->gameObject()->SetActive(false);
  // On an inactive object the returned handle is empty and a warning is logged; nothing is thrown.
  EXPECT_FALSE(w->StartCoroutine(w->Forever()));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}
