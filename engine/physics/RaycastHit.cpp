/*
 * Finds the object behind a hit from its collider alone: gameObject() asks transform(), which asks
 * rigidbody(), so a hit without a collider gives null from all three.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"

namespace eng {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (Rigidbody* b = rigidbody()) return &b->transform();
  return collider ? &collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  Transform* t = transform();
  return t ? t->gameObject() : nullptr;
}

}  // namespace eng
