/*
 * Turns Euler degrees into quaternions and back in one axis order that both conversions must
 * share, and adds helpers for stepping towards a point and facing a direction.
 */
#include "engine/runtime/Math.h"

namespace eng {

Quat QuatFromEuler(Vec3 degrees) {
  Vec3 r = degrees * Mathf::Deg2Rad;
  Quat yaw = glm::angleAxis(r.y, Vec3(0, 1, 0));
  Quat pitch = glm::angleAxis(r.x, Vec3(1, 0, 0));
  Quat roll = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return glm::normalize(yaw * pitch * roll);
}

Vec3 EulerFromQuat(const Quat& q) {
  // Inverse of yaw * pitch * roll (Y, X, Z order).
  Mat4 m = glm::mat4_cast(q);
  float pitch, yaw, roll;
  float sp = -m[2][1];
  // Rounding can push sp just past 1, where asin gives NaN.
  sp = Mathf::Clamp(sp, -1.0f, 1.0f);
  pitch = std::asin(sp);
  if (std::fabs(sp) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so yaw takes both: (90, 30,
    // 10) comes back as about (90, 20, 0).
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return Vec3(pitch, yaw, roll) * Mathf::Rad2Deg;
}

Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
  Vec3 d = target - cur;
  float len = glm::length(d);
  // Prevents overshoot and division by zero: with a step of 3 towards 10, 0 becomes 3 and 8
  // becomes 10.
  if (len <= maxDelta || len == 0.0f) return target;
  return cur + d / len * maxDelta;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  forward /= len;
  // An up parallel to forward leaves no sideways axis, so another is picked: forward (0, 1, 0)
  // gets up (0, 0, 1).
  if (std::fabs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = std::fabs(forward.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // glm::quatLookAt builds a rotation whose -Z looks along the direction.
  return glm::quatLookAt(forward, up);
}

}  // namespace eng
