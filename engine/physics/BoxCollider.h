/*
 * A box collider whose full edge lengths, times the object's scale, decide its shape, rebuild key
 * and local box.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  static void Reflect(FieldList<BoxCollider>& f);

 protected:
  btCollisionShape* CreateShape(Vec3 scale) override;
  ShapeKey Key(Vec3 scale) const override;
  void LocalBox(Vec3 scale, Vec3& min, Vec3& max) const override;
};

}  // namespace eng
