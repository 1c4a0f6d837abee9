#pragma once
// An upright capsule that moves only when told to: Move(delta) sweeps it
// through the world, sliding along walls and up walkable slopes, climbing
// steps up to stepOffset and settling on the ground. Its transform is the
// truth, so setting the position teleports it. Dynamic bodies bump into it;
// triggers see it like any collider.
#include "engine/physics/Collider.h"

namespace eng {

enum CollisionFlags : int {
  CollisionNone = 0,
  CollisionSides = 1,
  CollisionAbove = 2,
  CollisionBelow = 4,
};

class CharacterController : public Collider {
 public:
  float height = 2.0f;  // full height, caps included
  float radius = 0.5f;
  float slopeLimit = 45.0f;  // degrees; steeper ground is a wall
  float stepOffset = 0.3f;
  float skinWidth = 0.04f;  // gap kept between the capsule and what it touches

  // Moves by `motion` (world space) and returns what it touched.
  int Move(Vec3 motion);

  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  // Velocity of the last Move (its actual displacement over the frame time).
  Vec3 velocity() const { return velocity_; }

  static void Reflect(FieldList<CharacterController>& f);

 protected:
  btCollisionShape* CreateShape(Vec3 scale) override;
  ShapeKey Key(Vec3 scale) const override;
  void LocalBox(Vec3 scale, Vec3& min, Vec3& max) const override;
  bool CanJoinBody() const override { return false; }
  bool MovesItself() const override { return true; }

 private:
  struct Sweep;

  bool grounded_ = false;
  int flags_ = CollisionNone;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace eng
