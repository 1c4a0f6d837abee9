#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// The radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void Reflect(FieldList<SphereCollider>& f);

 protected:
  btCollisionShape* CreateShape(Vec3 scale) override;
  ShapeKey Key(Vec3 scale) const override;
  void LocalBox(Vec3 scale, Vec3& min, Vec3& max) const override;
};

}  // namespace eng
