/*
 * Steps a World in fixed 0.02 s frames and checks when tweens write, what value they hold and when
 * they complete. Most timing tests start a Probe, whose accessors and callback count what the
 * tween does, then use RunFrames or FramesToComplete to move time on. Expected values come from
 * frame counts: a 0.5 s tween takes 25 frames, and a linear one is 12/25 of the way after 12.
 * Other tests cover the easing curves, transform tweens and how a tween ends early.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenRunner.h"

using namespace eng;

namespace {

constexpr float kDt = 0.02f;

// A float tween through accessors, counting writes and completions.
struct Probe {
  float value = 0;
  int writes = 0;
  int completions = 0;
  // The lambdas keep a pointer to this probe, so it must stay where it is while frames are
  // stepped. Linear easing makes the value proportional to the frames elapsed. The tween is
  // returned so that a test can chain more settings.
  Tween Start(float to, float duration) {
    return Tween::To([this] { return value; },
                     [this](float v) {
                       value = v;
                       ++writes;
                     },
                     to, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completions; });
  }
};

// Frames stepped until the probe completes (or `limit`).
int FramesToComplete(World& w, Probe& p, int limit = 1000) {
  // Counts from the call, not from the tween's start, and looks after each step, so the completing
  // frame is included. Gives -1 when the limit is reached first.
  for (int f = 1; f <= limit; ++f) {
    w.Step(kDt);
    if (p.completions > 0) return f;
  }
  return -1;
}

}  // namespace

TEST(TweenTest, GameAndUnscaledTimeUnderTimeScale) {
  struct Case {
    float timeScale;
    bool unscaled;
    // 1 s divided by 0.02 times the scale: 100 frames at scale 0.5 and 25 at scale 2. Unscaled
    // tweens take 50 whatever the scale, even at 0.
    int frames;  // a 1 s tween at 0.02 s steps
  };
  for (Case c :
       {Case{1, false, 50}, Case{0.5f, false, 100}, Case{0.5f, true, 50}, Case{0, true, 50}, Case{2, false, 25}}) {
    World w;
    Time::SetTimeScale(c.timeScale);
    Probe p;
    p.Start(10, 1).SetUnscaledTime(c.unscaled);
    // Integer halves: for 25 frames this runs 12, expects 10 * 12 / 25 = 4.8, and leaves 13 to
    // completion.
    w.RunFrames(c.frames / 2, kDt);
    EXPECT_NEAR(p.value, 10.0f * (c.frames / 2) / c.frames, 1e-3) << "half way, scale " << c.timeScale;
    EXPECT_EQ(FramesToComplete(w, p), c.frames - c.frames / 2) << "scale " << c.timeScale;
    EXPECT_EQ(p.value, 10);
    w.RunFrames(5, kDt);
    EXPECT_EQ(p.completions, 1);
  }
  World w;
  Time::SetTimeScale(0);
  Probe paused;
  paused.Start(1, 0.1f);
  // 2 s of real time, twenty times the tween's duration.
  w.RunFrames(100, kDt);
  EXPECT_EQ(paused.value, 0) << "game-time tweens wait while paused";
  EXPECT_EQ(paused.completions, 0);
}

TEST(TweenTest, DelayHoldsTheValueAndTheStartIsReadAfterIt) {
  World w;
  Probe p;
  p.Start(10, 0.5f).SetDelay(0.5f);
  // The delay lasts 25 frames, so this stops one short of its end.
  w.RunFrames(24, kDt);
  EXPECT_EQ(p.writes, 0) << "nothing is written during the delay";
  p.value = 6;  // changed by someone else before the tween starts
  w.Step(kDt);  // 0.5 s: the delay is over, progress 0
  EXPECT_FLOAT_EQ(p.value, 6);
  w.RunFrames(12, kDt);
  // 12 of 25 frames from the new start of 6: 6 + 4 * 0.48 = 7.92. The start would be 0 if it had
  // been read before the delay.
  EXPECT_NEAR(p.value, 6 + 4 * (12 / 25.0f), 1e-3);
  EXPECT_EQ(FramesToComplete(w, p), 13);
  EXPECT_EQ(p.value, 10);
}

namespace {
// Starts a 0.5 s tween from inside its Update, on the frame it is told to.
struct StartsTweenInUpdate : Component {
  Probe* probe = nullptr;
  int atFrame = 0;
  int startedOn = -1;
  void Update() override {
    // Frames are compared for equality, so the tween is started once only.
    if (Time::frameCount() != atFrame) return;
    startedOn = Time::frameCount();
    probe->Start(1, 0.5f);
  }
};
}  // namespace

TEST(TweenTest, MadeDuringAFrameStartsCountingWithTheNext) {
  World w;
  Probe p;
  auto* c = w.CreateGameObject("starter")->AddComponent<StartsTweenInUpdate>();
  c->probe = &p;
  c->atFrame = 3;
  w.RunFrames(3, kDt);
  EXPECT_EQ(c->startedOn, 3);
  EXPECT_EQ(p.writes, 0);
  // Counting begins at frame 4. If frame 3 had counted towards the tween, this would be 24.
  EXPECT_EQ(FramesToComplete(w, p), 25) << "like a 0.5 s routine wait";
}

TEST(EaseTest, EndpointsOvershootAndFlash) {
  // The ends must be exact, since tweens are expected to land exactly on their target. Input
  // outside 0 to 1 is held to the nearer end. NaN compares false with everything, so it needs its
  // own check, and it gives 0.
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine,
                 Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::Flash}) {
    EXPECT_EQ(Evaluate(e, 0), 0) << int(e);
    EXPECT_EQ(Evaluate(e, 1), 1) << int(e);
    EXPECT_EQ(Evaluate(e, -0.5f), 0) << int(e);
    EXPECT_EQ(Evaluate(e, 7), 1) << int(e);
    EXPECT_EQ(Evaluate(e, std::nanf("")), 0) << int(e);
  }
  float maxOut = 0, minIn = 0;
  for (int i = 0; i <= 1000; ++i) {
    float t = i / 1000.0f;
    maxOut = std::max(maxOut, Evaluate(Ease::OutBack, t));
    minIn = std::min(minIn, Evaluate(Ease::InBack, t));
  }
  EXPECT_NEAR(maxOut, 1.1f, 0.005f) << "out-back overshoots by about a tenth";
  EXPECT_NEAR(minIn, -0.1f, 0.005f) << "in-back pulls back by about a tenth first";
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
  // Flash: out to the end, back to the start, and out to the end again.
  EXPECT_NEAR(Evaluate(Ease::Flash, 1 / 3.0f), 1, 1e-5);
  EXPECT_NEAR(Evaluate(Ease::Flash, 2 / 3.0f), 0, 1e-5);
  // Half way through the return leg, which runs from 1 at one third to 0 at two thirds.
  EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f), 0.5f, 1e-5);
}

TEST(TweenTest, OutBackOvershootsOnTheWayAndLandsExactly) {
  World w;
  GameObject* coin = w.CreateGameObject("coin");
  coin->transform().SetLocalScale({0, 0, 0});
  Tween::Scale(coin->transform(), 1, 0.3f).SetEase(Ease::OutBack);
  float peak = 0;
  // 0.3 s is 15 frames, so the loop ends on the frame that completes the tween.
  for (int f = 0; f < 15; ++f) {
    w.Step(kDt);
    peak = std::max(peak, coin->transform().localScale().x);
  }
  // Looser than the curve's peak of about 1.1, because frames sample the curve only every 0.02 s.
  EXPECT_GT(peak, 1.05f);
  EXPECT_EQ(coin->transform().localScale(), Vec3(1, 1, 1));
}

TEST(TweenTest, DestroyedTargetEndsTheTweenWithoutCallbacks) {
  World w;
  GameObject* go = w.CreateGameObject("dino");
  int completions = 0;
  Tween move = Tween::LocalMove(go->transform(), {10, 0, 0}, 1).OnComplete([&] { ++completions; });
  Probe p;
  // The accessors touch only the probe, so this target is the tween's one link to the object's
  // lifetime.
  p.Start(1, 1).SetTarget(go);
  w.RunFrames(10, kDt);
  int writes = p.writes;
  w.Destroy(go);
  // Long enough for either 1 s tween to have completed had it survived.
  w.RunFrames(60, kDt);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(p.completions, 0);
  EXPECT_EQ(p.writes, writes);
  EXPECT_FALSE(move.active());
  EXPECT_EQ(w.Service<TweenRunner>().activeCount(), 0);

  // Killing by target, the way an owner clears its tweens before starting new ones.
  GameObject* pen = w.CreateGameObject("pen");
  Probe a, b, other;
  a.Start(1, 1).SetTarget(pen);
  b.Start(1, 1).SetTarget(pen);
  other.Start(1, 1);
  // Gives the number of tweens killed. No frame has run since they were started, so neither has
  // written anything.
  EXPECT_EQ(Tween::KillTarget(pen), 2);
  w.RunFrames(60, kDt);
  EXPECT_EQ(a.writes + b.writes, 0);
  EXPECT_EQ(other.completions, 1);
}

TEST(TweenTest, CompletionRunsOnceAndMayStartTheNextTween) {
  World w;
  Probe first, second;
  // Takes the place of the handler set in Start, so it has to count the completion itself. If both
  // ran, the count would be 2.
  first.Start(1, 0.1f).OnComplete([&] {
    ++first.completions;
    second.Start(2, 0.1f);
  });
  w.RunFrames(5, kDt);
  EXPECT_EQ(first.completions, 1);
  EXPECT_EQ(second.writes, 0) << "the chained tween starts counting next frame";
  w.RunFrames(5, kDt);
  EXPECT_EQ(second.completions, 1);
  w.RunFrames(20, kDt);
  EXPECT_EQ(first.completions, 1);
  EXPECT_EQ(second.completions, 1);

  Probe killed;
  Tween t = killed.Start(1, 0.1f);
  w.Step(kDt);
  t.Kill();
  // A second Kill on an ended tween must do nothing.
  t.Kill();
  w.RunFrames(10, kDt);
  EXPECT_EQ(killed.completions, 0);
  EXPECT_LT(killed.value, 1);

  Probe instant;
  // With no duration, the final value and the completion both come in the first step.
  instant.Start(3, 0);
  w.Step(kDt);
  EXPECT_EQ(instant.value, 3);
  EXPECT_EQ(instant.completions, 1);
}

TEST(TweenTest, TransformTweensReachTheirTargets) {
  World w;
  GameObject* parent = w.CreateGameObject("parent");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* go = w.CreateGameObject("child", parent);
  go->transform().SetLocalPosition({0, 0, 0});
  // The target is in world space. With the parent at x = 5, the child has to end at local (-5, 1,
  // 0).
  Tween::Move(go->transform(), {0, 1, 0}, 0.2f);
  Tween::LocalRotate(go->transform(), {0, 90, 0}, 0.2f).SetEase(Ease::Flash);
  w.RunFrames(10, kDt);
  EXPECT_NEAR(glm::length(go->transform().position() - Vec3(0, 1, 0)), 0, 1e-5);
  EXPECT_NEAR(go->transform().localEulerAngles().y, 90, 1e-3);

  // Turning to the player about the vertical axis only.
  GameObject* dino = w.CreateGameObject("dino");
  // The target is 10 up, yet the final forward must be level: only its direction along x counts.
  Tween::LookAt(dino->transform(), {3, 10, 0}, 0.5f, true);
  w.RunFrames(25, kDt);
  Vec3 f = dino->transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-4);
  EXPECT_NEAR(f.y, 0, 1e-4);
}

TEST(TweenTest, YoyoLoopsAndSpeedBasedDuration) {
  World w;
  Probe p;
  // Each play takes 10 frames, so frame 5 is half way out, frame 15 half way back and frame 20 the
  // end. Completion comes once, after both plays.
  p.Start(1, 0.2f).SetLoops(2, LoopType::Yoyo);
  w.RunFrames(5, kDt);
  EXPECT_NEAR(p.value, 0.5f, 1e-4);
  w.RunFrames(10, kDt);
  EXPECT_NEAR(p.value, 0.5f, 1e-4) << "on the way back";
  w.RunFrames(5, kDt);
  EXPECT_EQ(p.value, 0) << "two yoyo plays end where they started";
  EXPECT_EQ(p.completions, 1);

  // A dash at 4 m/s over 2 m takes 0.5 s.
  GameObject* dino = w.CreateGameObject("dino");
  // SetSpeedBased turns the third argument from seconds into units per second. The duration is
  // read after the first step, as 2 / 4 = 0.5 s.
  Tween dash = Tween::Move(dino->transform(), {2, 0, 0}, 4).SetSpeedBased();
  w.Step(kDt);
  EXPECT_FLOAT_EQ(dash.duration(), 0.5f);
  w.RunFrames(24, kDt);
  EXPECT_EQ(dino->transform().position(), Vec3(2, 0, 0));
  EXPECT_FALSE(dash.active());
}
