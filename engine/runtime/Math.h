#pragma once
// Vector math shared by every engine module. glm underneath, right-handed,
// Y up, an object's forward is -Z (the OpenGL convention, so the renderer
// needs no flips).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cfenv>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Numbers that come from outside (content, a save, a physics step gone
// wrong) may be NaN or infinite; whatever reads them checks with these.
inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(Vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Vec {
inline constexpr Vec3 Zero{0, 0, 0};
inline constexpr Vec3 One{1, 1, 1};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Forward{0, 0, -1};
}  // namespace Vec

// Euler angles in degrees (pitch about X, yaw about Y, roll about Z),
// applied yaw, then pitch, then roll.
Quat QuatFromEuler(Vec3 degrees);
Vec3 EulerFromQuat(const Quat& q);

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

// Whole-number conversions round to nearest with halves to the even
// neighbour, in single precision: 2.5 -> 2, 3.5 -> 4, 0.7f * 15 -> 10.
inline float Round(float v) {
  return std::nearbyintf(v);  // the default rounding mode is to-nearest-even
}
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyintf(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

}  // namespace Mathf

inline float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta);
// The rotation that looks along `forward` (our -Z) with `up` as near up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Vec::Up);

}  // namespace eng
