/*
 * Turns a radius, a full height and an axis into a capsule under uneven scale. Shape, key and
 * local box all take their numbers from ScaledCapsule, so they agree on the size. Each clamps the
 * direction to 0..2 first, because it indexes vector components.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletMath.h"

namespace eng {

// The larger cross scale wins, as a capsule must stay round. Radius 0.5, height 2, axis 1 and
// scale (1, 3, 2) give r = 1 and halfLength = 6 / 2 - 1 = 2.
void ScaledCapsule(float radius, float height, int axis, Vec3 scale, float& r, float& halfLength) {
  Vec3 s = glm::abs(scale);
  float along = s[axis];
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  r = std::fabs(radius) * across;
  // A capsule shorter than its two caps is a sphere.
  halfLength = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
}

void CapsuleCollider::Reflect(FieldList<CapsuleCollider>& f) {
  f.Inherit<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

btCollisionShape* CapsuleCollider::CreateShape(Vec3 scale) {
  int axis = std::clamp(direction, 0, 2);
  float r, half;
  ScaledCapsule(radius, height, axis, scale, r, half);
  switch (axis) {
    case 0:
      // Bullet wants the length between the cap centres, not the full height.
      return new btCapsuleShapeX(r, half * 2);
    case 2:
      return new btCapsuleShapeZ(r, half * 2);
    default:
      return new btCapsuleShape(r, half * 2);
  }
}

ShapeKey CapsuleCollider::Key(Vec3 scale) const {
  ShapeKey k;
  int axis = std::clamp(direction, 0, 2);
  ScaledCapsule(radius, height, axis, scale, k.values[0], k.values[1]);
  k.values[2] = static_cast<float>(axis);
  return k;
}

void CapsuleCollider::LocalBox(Vec3 scale, Vec3& min, Vec3& max) const {
  int axis = std::clamp(direction, 0, 2);
  float r, half;
  ScaledCapsule(radius, height, axis, scale, r, half);
  Vec3 e(r);
  e[axis] += half;
  min = -e;
  max = e;
}

}  // namespace eng
