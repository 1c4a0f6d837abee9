#pragma once
// A contact between two solid colliders, as seen from one side.
#include <vector>

#include "engine/runtime/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // points from the other collider towards this one
  float separation = 0;  // negative when the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other's rigid body, if any
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // The other's velocity relative to this side, taken before the step
  // that found the contact.
  Vec3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;
};

}  // namespace eng
