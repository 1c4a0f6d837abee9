#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A capsule along one local axis; height is the full length, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = X, 1 = Y, 2 = Z

  static void Reflect(FieldList<CapsuleCollider>& f);

 protected:
  btCollisionShape* CreateShape(Vec3 scale) override;
  ShapeKey Key(Vec3 scale) const override;
  void LocalBox(Vec3 scale, Vec3& min, Vec3& max) const override;
};

// Radius and cylinder half-length of a capsule on `axis` after scaling.
void ScaledCapsule(float radius, float height, int axis, Vec3 scale, float& r, float& halfLength);

}  // namespace eng
