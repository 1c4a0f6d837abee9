#include "engine/tween/Ease.h"

#include <cmath>
#include <cstdint>

// tweeny's headers use the fixed-width integers without including them, so
// they come after <cstdint>.
// clang-format off
#include <tweeny/tweeny.h>
// clang-format on

namespace eng {

namespace {
constexpr int kFlashHalfSwings = 3;  // odd, so the curve ends on the end value

float Flash(float t) {
  float p = t * kFlashHalfSwings;
  int swing = static_cast<int>(std::floor(p));
  if (swing >= kFlashHalfSwings) return 1;
  float f = p - static_cast<float>(swing);
  return swing % 2 == 0 ? f : 1 - f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  using tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return easing::linear.run(t, 0.0f, 1.0f);
    case Ease::InQuad:
      return easing::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad:
      return easing::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
      return easing::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InSine:
      return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine:
      return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine:
      return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InBack:
      return easing::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack:
      return easing::backOut.run(t, 0.0f, 1.0f);
    case Ease::Flash:
      return Flash(t);
  }
  return t;
}

}  // namespace eng
