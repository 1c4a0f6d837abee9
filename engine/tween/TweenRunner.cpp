#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Frame times add up in single precision; 25 steps of 0.02 s fall a hair
// short of 0.5 s, and must still end a 0.5 s tween.
constexpr double kTimeSlack = 1e-5;
}  // namespace

TweenRunner::TweenRunner(World& world) : world_(world) {
  system_ = world_.AddSystem(Phase::PostUpdate, 0, "tweens", [this] { Update(); });
}

TweenRunner::~TweenRunner() { world_.RemoveSystem(system_); }

void TweenRunner::Add(const std::shared_ptr<TweenCore>& core) {
  // Made inside a frame: that frame's time passed before the tween existed.
  if (world_.phase() != FramePhase::Idle) core->heldUntilFrame = world_.time().frameCount;
  (updating_ ? added_ : tweens_).push_back(core);
}

int TweenRunner::KillTarget(const Object* target) {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& c : *list)
      if (!c->dead && target && c->target == target) {
        c->dead = true;
        ++n;
      }
  return n;
}

int TweenRunner::activeCount() const {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& c : *list) n += c->dead ? 0 : 1;
  return n;
}

bool TweenRunner::Advance(TweenCore& c) {
  if (c.dead) return false;
  if (c.targetLife && !c.targetLife->alive) {
    c.dead = true;  // the target is gone: no writes, no callback
    return false;
  }
  if (c.heldUntilFrame == world_.time().frameCount) return true;
  const TimeState& t = world_.time();
  c.elapsed += c.unscaled ? t.unscaledDeltaTime : t.deltaTime;
  if (!c.started) {
    if (c.elapsed + kTimeSlack < c.delay) return true;
    c.started = true;
    if (c.start) c.start();
    if (c.speedBased) {
      float speed = c.duration;
      float dist = c.distance ? c.distance() : 0;
      c.duration = speed > 0 && std::isfinite(dist) ? dist / speed : 0;
    }
  }
  double run = c.elapsed - c.delay;
  bool yoyo = c.loopType == LoopType::Yoyo;
  bool finished = false;
  float progress = 1;
  bool backwards = false;
  if (c.duration <= 0) {
    finished = c.plays >= 0;
    backwards = yoyo && c.plays >= 0 && c.plays % 2 == 0;
  } else {
    double plays = std::floor((run + kTimeSlack) / c.duration);
    if (c.plays >= 0 && plays >= c.plays) {
      finished = true;
      backwards = yoyo && c.plays % 2 == 0;
    } else {
      double within = run - plays * c.duration;
      progress = static_cast<float>(std::clamp(within / c.duration, 0.0, 1.0));
      backwards = yoyo && static_cast<long long>(plays) % 2 == 1;
    }
  }
  // A yoyo play runs the curve backwards, ending where the tween started.
  float value = Evaluate(c.ease, backwards ? 1 - progress : progress);
  if (finished) value = backwards ? 0.0f : 1.0f;
  if (c.apply) c.apply(value);
  if (!finished) return true;
  c.dead = true;
  if (c.onComplete) {
    auto done = std::move(c.onComplete);
    done();
  }
  return false;
}

void TweenRunner::Update() {
  updating_ = true;
  // Index loop: a callback may add tweens (they go to added_) or kill any.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> c = tweens_[i];
    Advance(*c);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) { return c->dead; });
  for (auto& c : added_) tweens_.push_back(c);
  added_.clear();
}

}  // namespace eng
