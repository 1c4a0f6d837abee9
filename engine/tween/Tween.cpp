/*
 * Builds tweens as bundles of closures and hands them to the world's runner, which advances them.
 * Each factory ends in Make, which fills a shared core with a start closure, an apply closure and
 * a distance closure. Once the delay has run out the runner calls start, then distance for
 * speed-based tweens, then apply with an eased progress on each update. The chained setters edit
 * that same core through the handle, so they still take effect after the tween has been handed
 * over.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace eng {

// ---- interpolation ----------------------------------------------------

// The ends are exact, so a finished tween leaves precisely its target value.
template <class T>
static T LinearMix(T a, T b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  // Not clamped, since the back eases leave [0, 1]: from 0 to 10, a progress of 1.1 gives 11.
  return a + (b - a) * t;
}

float TweenLerp(float a, float b, float t) { return LinearMix(a, b, t); }
Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return LinearMix(a, b, t); }
Vec3 TweenLerp(Vec3 a, Vec3 b, float t) { return LinearMix(a, b, t); }
Vec4 TweenLerp(Vec4 a, Vec4 b, float t) { return LinearMix(a, b, t); }
Color TweenLerp(Color a, Color b, float t) {
  Vec4 v = LinearMix(Vec4{a.r, a.g, a.b, a.a}, Vec4{b.r, b.g, b.b, b.a}, t);
  return {v.x, v.y, v.z, v.w};
}
Quat TweenLerp(Quat a, Quat b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return glm::normalize(glm::slerp(a, b, t));
}

float TweenDistance(float a, float b) { return std::fabs(b - a); }
float TweenDistance(Vec2 a, Vec2 b) { return glm::length(b - a); }
float TweenDistance(Vec3 a, Vec3 b) { return glm::length(b - a); }
float TweenDistance(Vec4 a, Vec4 b) { return glm::length(b - a); }
float TweenDistance(Color a, Color b) { return glm::length(Vec4{b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}); }
float TweenDistance(Quat a, Quat b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot is the
  // cosine of half the angle: a quarter turn gives 0.7071, so 45 degrees, doubled to 90. Rounding
  // can push it just above 1, where acos would return NaN.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(1.0f, d)) * Mathf::Rad2Deg;
}

// ---- handle -----------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::SetUnscaledTime(bool on) {
  if (core_) core_->unscaled = on;
  return *this;
}
Tween& Tween::SetLoops(int plays, LoopType type) {
  if (core_) {
    // Any negative count becomes -1, forever; 0 becomes a single play.
    core_->plays = plays < 0 ? -1 : std::max(plays, 1);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetSpeedBased(bool on) {
  // Ignored once started, because the start has already turned the speed into seconds.
  if (core_ && !core_->started) core_->speedBased = on;
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (core_) {
    core_->target = target;
    // The shared life flag lets the runner notice a destroyed target without touching the raw
    // pointer, which KillTarget merely compares.
    core_->targetLife = target ? target->life() : nullptr;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
void Tween::Kill() {
  // Only marks the core; the runner erases it after its update loop, so a callback may kill tweens
  // while the list is being walked.
  if (core_) core_->dead = true;
}
bool Tween::active() const { return core_ && !core_->dead; }
float Tween::duration() const { return core_ ? core_->duration : 0; }

Tween Tween::Make(World* world, float duration, std::function<void()> start, std::function<void(float)> apply,
                  std::function<float()> distance) {
  World& w = world ? *world : World::Current();
  auto core = std::make_shared<TweenCore>();
  core->start = std::move(start);
  core->apply = std::move(apply);
  core->distance = std::move(distance);
  // Negative, NaN or infinite durations become 0, which puts a tween with finite plays on its end
  // value in its first update after the delay.
  core->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
  // The runner shares ownership, so the tween runs on when the caller drops the handle.
  w.Service<TweenRunner>().Add(core);
  return Tween(core);
}

int Tween::KillTarget(const Object* target) { return TweenRunner::Get().KillTarget(target); }

// ---- transforms -------------------------------------------------------

template <class T, class Get, class Set, class Target>
Tween Tween::OnTransform(Transform& t, float duration, Get get, Set set, Target target) {
  Transform* tr = &t;
  // Shared because three separate closures use them: start fills both, apply and distance read
  // them afterwards.
  auto from = std::make_shared<T>();
  auto to = std::make_shared<T>();
  return Make(
             &t.gameObject()->world(), duration,
             [tr, from, to, get, target] {
               *from = get(*tr);
               *to = target(*tr);
             },
             [tr, from, to, set](float e) { set(*tr, TweenLerp(*from, *to, e)); },
             [from, to] { return TweenDistance(*from, *to); })
      .SetTarget(t.gameObject());
}

Tween Tween::Move(Transform& t, Vec3 to, float duration) {
  return OnTransform<Vec3>(
      t, duration, [](Transform& x) { return x.position(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); },
      [to](Transform&) { return to; });
}
Tween Tween::LocalMove(Transform& t, Vec3 to, float duration) {
  return OnTransform<Vec3>(
      t, duration, [](Transform& x) { return x.localPosition(); }, [](Transform& x, Vec3 v) { x.SetLocalPosition(v); },
      [to](Transform&) { return to; });
}
Tween Tween::Rotate(Transform& t, Vec3 eulerTo, float duration) {
  // Only the resulting orientation is kept, not the angles: from 0 to 270 degrees about one axis
  // turns 90 the other way.
  Quat to = QuatFromEuler(eulerTo);
  return OnTransform<Quat>(
      t, duration, [](Transform& x) { return x.rotation(); }, [](Transform& x, Quat q) { x.SetRotation(q); },
      [to](Transform&) { return to; });
}
Tween Tween::LocalRotate(Transform& t, Vec3 eulerTo, float duration) {
  Quat to = QuatFromEuler(eulerTo);
  return OnTransform<Quat>(
      t, duration, [](Transform& x) { return x.localRotation(); }, [](Transform& x, Quat q) { x.SetLocalRotation(q); },
      [to](Transform&) { return to; });
}
Tween Tween::LookAt(Transform& t, Vec3 worldPoint, float duration, bool yawOnly) {
  return OnTransform<Quat>(
      t, duration, [](Transform& x) { return x.rotation(); }, [](Transform& x, Quat q) { x.SetRotation(q); },
      [worldPoint, yawOnly](Transform& x) {
        // Measured once at the start, after the delay, so later movement of the object doesn't
        // change the aim.
        Vec3 dir = worldPoint - x.position();
        // With the height dropped, a point straight above or below also counts as standing on it.
        if (yawOnly) dir.y = 0;
        // Standing on the point: nothing to face, keep the rotation.
        if (glm::length(dir) < 1e-5f) return x.rotation();
        return LookRotation(glm::normalize(dir));
      });
}
Tween Tween::Scale(Transform& t, Vec3 to, float duration) {
  return OnTransform<Vec3>(
      t, duration, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vec3 v) { x.SetLocalScale(v); },
      [to](Transform&) { return to; });
}
Tween Tween::Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }

// ---- UI values --------------------------------------------------------

Tween Tween::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to, float duration) {
  // Not tied to an object: whatever the accessors capture must outlive the tween, or the caller
  // sets a target.
  return To(std::move(getAlpha), std::move(setAlpha), to, duration);
}
Tween Tween::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
  return To(std::move(get), std::move(set), to, duration);
}
Tween Tween::AnchorMove(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
  return To(std::move(get), std::move(set), to, duration);
}

}  // namespace eng
