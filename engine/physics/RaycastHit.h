#pragma once
// What a ray cast found.
#include "engine/runtime/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;

  // The rigid body the collider belongs to, if any.
  Rigidbody* rigidbody() const;
  // The rigid body's transform when the collider belongs to one, else the
  // collider's own: game code looks for its components there.
  Transform* transform() const;
  GameObject* gameObject() const;
};

}  // namespace eng
