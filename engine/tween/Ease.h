#pragma once
// Easing curves: a progress in [0, 1] to an eased progress that starts at 0
// and ends at 1 (out-back and in-back overshoot on the way).
namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  // Swings between the start and the end and lands on the end: three
  // half-swings, 0 -> 1 -> 0 -> 1, for a blink-like change.
  Flash,
};

// The curve tweens use when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace eng
