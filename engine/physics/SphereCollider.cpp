/*
 * Supplies a sphere's Bullet shape, shape key and local box, all from the same scaled radius so
 * that they agree for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletMath.h"

namespace eng {

namespace {
float ScaledRadius(float r, Vec3 scale) {
  Vec3 s = glm::abs(scale);
  // Signs are dropped, so mirrored objects work too: radius 0.5 at scale (1, -3, 2) gives 1.5.
  return std::fabs(r) * std::max(s.x, std::max(s.y, s.z));
}
}  // namespace

void SphereCollider::Reflect(FieldList<SphereCollider>& f) {
  f.Inherit<Collider>().Field("radius", &SphereCollider::radius);
}

btCollisionShape* SphereCollider::CreateShape(Vec3 scale) { return new btSphereShape(ScaledRadius(radius, scale)); }

ShapeKey SphereCollider::Key(Vec3 scale) const {
  ShapeKey k;
  k.values[0] = ScaledRadius(radius, scale);
  return k;
}

void SphereCollider::LocalBox(Vec3 scale, Vec3& min, Vec3& max) const {
  float r = ScaledRadius(radius, scale);
  min = Vec3(-r);
  max = Vec3(r);
}

}  // namespace eng
