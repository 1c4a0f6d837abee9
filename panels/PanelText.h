#pragma once
// Number texts the panels share: a float in its shortest decimal form
// ("2.5", "5"), a value with at most one decimal ("12.5", "25"), and
// rounding halves to the even neighbour (37.5 -> 38, 36.5 -> 36).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace panel_text {

inline std::string Shortest(float v) {
  if (!std::isfinite(v)) return "0";
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Halves to even in single precision; a value out of the int range (an
// infinite estimate) reads as the lowest int, as the game has always shown.
inline int RoundHalfEven(float v) {
  if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f) return INT32_MIN;
  return static_cast<int>(std::nearbyintf(v));
}
inline int RoundHalfEven(double v) {
  if (!std::isfinite(v) || v >= 2147483648.0 || v < -2147483648.0) return INT32_MIN;
  return static_cast<int>(std::nearbyint(v));
}

// Rounded to one decimal (halves to even), shortest form: "0.#".
inline std::string OneDecimal(float v) {
  const float tenths = std::nearbyintf(v * 10.0f);
  return Shortest(tenths / 10.0f);
}

}  // namespace panel_text
