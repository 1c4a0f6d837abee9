#pragma once
// Base of every collision shape attached to a game object. A collider is in
// the simulation while it is enabled on an active object. Solid colliders
// on an object with a Rigidbody (or under one) move with that body; any
// other collider is static and follows its transform when something else
// moves it.
#include <cstdint>

#include "engine/physics/Bounds.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;
struct PhysicsObject;

// The parameters a collider's shape was built from; a change rebuilds it.
struct ShapeKey {
  float values[10] = {};
  const void* source = nullptr;
  bool operator==(const ShapeKey&) const = default;
};

class Collider : public Component {
 public:
  // Reports overlaps (OnTriggerEnter/Stay/Exit) instead of blocking.
  bool isTrigger = false;
  // Offset of the shape from the object's origin, in local (scaled) space.
  Vec3 center{0, 0, 0};

  // The enabled Rigidbody this collider moves with, or null.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape, current with the transform.
  Bounds bounds() const;
  // Whether the collider takes part in the simulation and queries now.
  bool inSimulation() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(FieldList<Collider>& f);

 protected:
  // The shape with the object's scale applied, centred on `center`'s
  // origin (the offset is applied by the caller). Null when degenerate.
  virtual btCollisionShape* CreateShape(Vec3 scale) = 0;
  virtual ShapeKey Key(Vec3 scale) const = 0;
  // Local box of the scaled shape around its own origin.
  virtual void LocalBox(Vec3 scale, Vec3& min, Vec3& max) const = 0;
  // Static triangle meshes never join a rigid body's compound shape.
  virtual bool CanJoinBody() const { return true; }
  // Character controllers move themselves and ignore rigid bodies.
  virtual bool MovesItself() const { return false; }
  // Pose of the shape (object pose plus the scaled, rotated centre).
  void ShapePose(Vec3& position, Quat& rotation) const;

 private:
  friend class PhysicsWorld;
  friend class CharacterController;

  PhysicsWorld* world_ = nullptr;
  btCollisionShape* shape_ = nullptr;  // owned; null until built
  ShapeKey builtKey_;
  bool built_ = false;
  Rigidbody* owner_ = nullptr;       // the body it is attached to
  PhysicsObject* object_ = nullptr;  // its own collision object, if any
  int childIndex_ = -1;              // index in the owner's compound
  std::uint64_t seenVersion_ = ~0ull;
  std::uint64_t movedAtSync_ = 0;  // the world's sync that last moved its own object
  Vec3 seenScale_{1, 1, 1};
  Vec3 seenCenter_{0, 0, 0};
  int seenLayer_ = 0;
  bool seenTrigger_ = false;
  bool needsAttach_ = true;
  int index_ = -1;  // in the world's collider list
};

}  // namespace eng
