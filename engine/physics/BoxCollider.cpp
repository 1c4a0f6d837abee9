/*
 * Builds a box from the size times the object's scale, halved because Bullet takes half extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

namespace eng {

void BoxCollider::Reflect(FieldList<BoxCollider>& f) { f.Inherit<Collider>().Field("size", &BoxCollider::size); }

btCollisionShape* BoxCollider::CreateShape(Vec3 scale) {
  Vec3 half = glm::abs(size * scale) * 0.5f;
  return new btBoxShape(bullet::ToBt(half));
}

// Signs are kept here but dropped in the shape: size 2 at scale -3 gives key -6 and half extent 3.
ShapeKey BoxCollider::Key(Vec3 scale) const {
  ShapeKey k;
  Vec3 v = size * scale;
  k.values[0] = v.x;
  k.values[1] = v.y;
  k.values[2] = v.z;
  return k;
}

void BoxCollider::LocalBox(Vec3 scale, Vec3& min, Vec3& max) const {
  Vec3 half = glm::abs(size * scale) * 0.5f;
  min = -half;
  max = half;
}

}  // namespace eng
