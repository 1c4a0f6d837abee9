#pragma once
// Tweens: a value moved from its current (or a given) value to a target
// over a duration, with an easing curve, an optional delay, game or unscaled
// time, loops, and a completion callback. They advance in the PostUpdate
// phase of the world they were made in.
//
//   Tween::LocalMove(coin, {0, 2, 0}, 0.8f).SetDelay(0.5f).SetEase(Ease::InBack);
//   Tween::To([&] { return bar.fill; }, [&](float v) { bar.fill = v; }, 1.0f, 0.3f)
//       .SetTarget(barObject).OnComplete([] { ... });
//
// Timing: a tween made during a frame starts counting with the next frame;
// one made between frames counts that next frame in full. So a 0.5 s tween
// at a 0.02 s step ends in the 25th frame after it was made, like a 0.5 s
// routine wait. The start value is read when the delay has run out.
//
// Targets: a tween tied to an object (every transform tween is tied to its
// game object) ends silently once that object is destroyed: no more value
// writes, no completion callback.
#include <functional>
#include <memory>

#include "engine/runtime/Math.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

class Transform;
class World;

enum class LoopType { Restart, Yoyo };

struct TweenCore;

// Interpolation of the value kinds tweens move.
float TweenLerp(float a, float b, float t);
Vec2 TweenLerp(Vec2 a, Vec2 b, float t);
Vec3 TweenLerp(Vec3 a, Vec3 b, float t);
Vec4 TweenLerp(Vec4 a, Vec4 b, float t);
Color TweenLerp(Color a, Color b, float t);
Quat TweenLerp(Quat a, Quat b, float t);  // shortest arc
float TweenDistance(float a, float b);
float TweenDistance(Vec2 a, Vec2 b);
float TweenDistance(Vec3 a, Vec3 b);
float TweenDistance(Vec4 a, Vec4 b);
float TweenDistance(Color a, Color b);
float TweenDistance(Quat a, Quat b);  // degrees

// A handle to a running tween; copies refer to the same tween. An empty or
// finished handle ignores every call.
class Tween {
 public:
  Tween() = default;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // Counts unscaled time: runs on while the game is paused or slowed.
  Tween& SetUnscaledTime(bool on = true);
  // `plays` runs in all (-1: forever); Yoyo runs every second one backwards.
  Tween& SetLoops(int plays, LoopType type = LoopType::Restart);
  // The duration given is a speed in units (degrees for rotations) per
  // second; the real duration follows from the distance at the start.
  Tween& SetSpeedBased(bool on = true);
  Tween& SetTarget(const Object* target);
  Tween& OnComplete(std::function<void()> fn);

  // Stops where it is, without the completion callback.
  void Kill();
  bool active() const;
  // Seconds the tween runs for (after a speed-based start: the real one).
  float duration() const;

  // ---- generic -------------------------------------------------------
  // Moves the value `get` reads to `to` through `set`.
  template <class T, class Get, class Set>
  static Tween To(Get get, Set set, T to, float duration) {
    auto from = std::make_shared<T>();
    return Make(
        nullptr, duration, [get, from] { *from = get(); }, [set, from, to](float e) { set(TweenLerp(*from, to, e)); },
        [from, to] { return TweenDistance(*from, to); });
  }
  template <class T, class Set>
  static Tween FromTo(Set set, T from, T to, float duration) {
    return Make(
        nullptr, duration, [] {}, [set, from, to](float e) { set(TweenLerp(from, to, e)); },
        [from, to] { return TweenDistance(from, to); });
  }

  // ---- transforms (tied to the transform's object) --------------------
  static Tween Move(Transform& t, Vec3 to, float duration);
  static Tween LocalMove(Transform& t, Vec3 to, float duration);
  // Euler degrees, the shortest way round.
  static Tween Rotate(Transform& t, Vec3 eulerTo, float duration);
  static Tween LocalRotate(Transform& t, Vec3 eulerTo, float duration);
  // Turns to face a world point; yawOnly turns about the vertical axis only.
  static Tween LookAt(Transform& t, Vec3 worldPoint, float duration, bool yawOnly);
  static Tween Scale(Transform& t, Vec3 to, float duration);
  static Tween Scale(Transform& t, float to, float duration);

  // ---- UI values through accessors (the UI toolkit wraps these) -------
  static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to, float duration);
  static Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
  static Tween AnchorMove(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);

  // Kills every tween tied to `target`; returns how many.
  static int KillTarget(const Object* target);

 private:
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  static Tween Make(World* world, float duration, std::function<void()> start, std::function<void(float)> apply,
                    std::function<float()> distance);
  // A tween on `t` tied to its object; the target value is worked out at the start.
  template <class T, class Get, class Set, class Target>
  static Tween OnTransform(Transform& t, float duration, Get get, Set set, Target target);
  std::shared_ptr<TweenCore> core_;
};

}  // namespace eng
