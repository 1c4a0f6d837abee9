#pragma once
// Bullet-side records of the physics world, shared by the module's .cpp
// files only.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

enum class BodyKind { Static, Kinematic, Dynamic };

// One Bullet collision object: a collider of its own, or the compound
// shape of a rigid body's solid colliders.
struct PhysicsObject {
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;  // the body that owns or carries it
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  bool isCompound = false;
  bool inert = false;  // a body with no solid collider: touches nothing
  int layer = 0;

  // The collider a contact or hit on child `index` refers to.
  Collider* Resolve(int index) const;
};

inline PhysicsObject* RecordOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
}

struct PairRecord {
  Collider* a;
  Collider* b;
  bool trigger;
};

struct PairHash {
  size_t operator()(const std::pair<Collider*, Collider*>& p) const {
    return std::hash<void*>()(p.first) * 31u ^ std::hash<void*>()(p.second);
  }
};

// Bullet's default pools hold 4096 contact manifolds and 4096 collision
// algorithms, about 4.4 MB written through when the world starts. A scene
// keeps a few hundred touching pairs at most; past the pool Bullet takes
// each one from the heap instead, so nothing is refused.
inline btDefaultCollisionConstructionInfo CollisionPoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{CollisionPoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<PairRecord> pairs;  // in the order they were found
  std::vector<PairRecord> swept;
  std::vector<btCollisionObject*>
      scratch;  // query candidates  // trigger touches found by sweeping fast bodies this step
  std::unordered_set<std::pair<Collider*, Collider*>, PairHash> pairSet;
};

// Layer helpers shared with the queries.
int SafeLayer(int layer);
bool LayersCollide(int a, int b);
unsigned LayerMatrixVersion();

// Contact points closer than this count as touching.
constexpr btScalar kTouchSlop = 1e-3f;

inline int LayerOf(const Component* c) { return SafeLayer(c->gameObject()->layer()); }

inline bool InMask(int layerMask, int layer) { return (static_cast<unsigned>(layerMask) >> layer) & 1u; }

}  // namespace eng
