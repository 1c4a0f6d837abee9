#pragma once
// A body moved by the simulation (dynamic) or by its transform (kinematic).
// Its solid colliders are those on its object and on children that have no
// Rigidbody of their own.
#include <cstdint>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

class btCompoundShape;
class btSphereShape;

namespace eng {

class Collider;
class PhysicsWorld;
struct PhysicsObject;

enum class ForceMode {
  Force,           // mass * distance / time^2, over this fixed step
  Acceleration,    // distance / time^2, ignores mass
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, at once, ignores mass
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  // Linear and angular damping per second: velocity shrinks by
  // 1 / (1 + drag * dt) each step.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved by its transform; pushes dynamic bodies, is never pushed.
  bool isKinematic = false;
  bool freezeRotation = false;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // The pose the simulation holds (the transform's after each step).
  Vec3 position() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(FieldList<Rigidbody>& f);

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend struct PhysicsObject;

  PhysicsWorld* world_ = nullptr;
  PhysicsObject* object_ = nullptr;
  btCompoundShape* compound_ = nullptr;   // owned by the world
  btSphereShape* placeholder_ = nullptr;  // stands in while it has no solid collider
  std::vector<Collider*> children_;
  bool rebuild_ = true;
  std::uint64_t seenVersion_ = ~0ull;
  Vec3 velocity_{0, 0, 0};  // kept here until the body is built
  Vec3 angularVelocity_{0, 0, 0};
  Vec3 pendingForce_{0, 0, 0};  // force for the next step
  Vec3 stepStartVelocity_{0, 0, 0};
  Vec3 stepStartPosition_{0, 0, 0};
  float builtMass_ = -1;
  bool builtKinematic_ = false;
  int seenLayer_ = 0;
  int index_ = -1;
};

}  // namespace eng
