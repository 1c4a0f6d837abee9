#pragma once
// The physics state of one world: a Bullet dynamics world stepped in the
// fixed step, the colliders and bodies in it, and the trigger and contact
// pairs between them. Created on first use through World::Service.
//
// Each fixed step: colliders and kinematic bodies take their transforms,
// pending forces are applied, the simulation advances, dynamic bodies
// write their poses back, and trigger enter/stay/exit and collision enter
// callbacks go to the components of both objects (and of the rigid bodies'
// objects when those differ). A collider that leaves the simulation
// (disabled, deactivated, destroyed) ends its trigger pairs at once: the
// exit reaches the other side while the leaving collider's memory is
// still valid.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/runtime/World.h"

class btCollisionShape;

namespace eng {

class Collider;
class Rigidbody;
struct RayCollector;

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void Step(float dt);
  // Brings colliders and bodies in line with their transforms and fields.
  // Every fixed step starts with it; Physics::SyncTransforms calls it.
  void Sync();
  // What queries run first: inside a frame, transforms moved since they were
  // last read, checked once per frame phase (Update, LateUpdate, each fixed
  // step...); outside the frame loop, a full Sync. Colliders added since are
  // always seen. Something moved and queried within one phase, or a shape
  // field changed, needs Physics::SyncTransforms() to be seen before the
  // next fixed step.
  void SyncMoved();

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool triggers, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool triggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask, bool triggers);
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask, bool triggers);
  // OverlapSphere kept to the colliders of objects tagged `tag`, found
  // without visiting every other collider near the sphere.
  std::vector<Collider*> OverlapSphereWithTag(Vec3 center, float radius, const std::string& tag, int layerMask,
                                              bool triggers);

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int triggerPairCount() const;
  World& world() const { return world_; }

  // Called by the components.
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  void MarkStructureDirty() { structureDirty_ = true; }

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  bool CastRay(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool triggers, bool all,
               RayCollector& cb);
  std::vector<Collider*> Overlap(const void* probe, btCollisionShape* probeShape, int layerMask, bool triggers);
  void AttachColliders();
  Rigidbody* OwnerFor(Collider* c) const;
  void SyncCollider(Collider* c);
  void SyncBody(Rigidbody* b);
  void BuildStandalone(Collider* c);
  void DropStandalone(Collider* c);
  void BuildBody(Rigidbody* b);
  void DropBody(Rigidbody* b);
  void ApplyBodySettings(Rigidbody* b);
  void RefreshFilters();
  void SweepFastBodies();
  void WriteBack();
  void CollectPairs();
  void EndPairsOf(Collider* c);
  const std::vector<Collider*>& CollidersTagged(const std::string& tag);

  World& world_;
  std::unique_ptr<Impl> impl_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  Vec3 gravity_{0, -9.81f, 0};
  bool structureDirty_ = true;
  unsigned seenMatrixVersion_ = 0;
  World::SystemId system_ = 0;
  float lastDt_ = 0.02f;
  struct SyncStamp {
    int frame = -1;
    int phase = -1;
    long long fixedStep = -1;
    bool operator==(const SyncStamp&) const = default;
  };
  SyncStamp lastSync_;
  std::uint64_t syncs_ = 1;  // counts full syncs, one before each step
  // Colliders by their object's tag, looked up again after a collider joins
  // or leaves or any tag changes.
  struct Tagged {
    unsigned membership = ~0u;
    unsigned tagChanges = ~0u;
    std::vector<Collider*> colliders;
  };
  std::unordered_map<std::string, Tagged> tagged_;
  unsigned membership_ = 0;
};

}  // namespace eng
