/*
 * Joins and leaves the physics world as the component is enabled and disabled, and works out the
 * collider's pose, box and body. The world and owner pointers are only read here, never set. Pose
 * and box come from the live transform, so they need no sync first.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace eng {

void Collider::Reflect(FieldList<Collider>& f) {
  f.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

void Collider::OnEnable() { world().Service<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (MovesItself()) return nullptr;
  // May be null: a collider in the simulation without a body is static.
  if (world_) return owner_;
  // Not in the simulation: the nearest enabled body above, as it would be.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::ShapePose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  if (MovesItself()) {
    // Controllers stay upright whatever the object's rotation.
    rotation = Quat(1, 0, 0, 0);
    position = t.position() + center * scale;
    return;
  }
  rotation = t.rotation();
  position = t.position() + rotation * (center * scale);
}

Bounds Collider::bounds() const {
  Vec3 scale = transform().lossyScale();
  Vec3 mn, mx;
  LocalBox(scale, mn, mx);
  Vec3 p;
  Quat q;
  ShapePose(p, q);
  Mat4 r = glm::mat4_cast(q);
  Vec3 localCenter = (mn + mx) * 0.5f;
  Vec3 localExtents = (mx - mn) * 0.5f;
  Bounds b;
  b.center = p + q * localCenter;
  // Each world axis sums the absolute share of the three rotated half extents. A unit half-extent
  // box turned 45 degrees about Y gets 0.707 + 0.707 = 1.414 on X and Z, and 1 on Y.
  for (int i = 0; i < 3; ++i)
    b.extents[i] =
        std::fabs(r[0][i]) * localExtents.x + std::fabs(r[1][i]) * localExtents.y + std::fabs(r[2][i]) * localExtents.z;
  return b;
}

}  // namespace eng
