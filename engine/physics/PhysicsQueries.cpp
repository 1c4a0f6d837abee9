/*
 * Turns Bullet's ray and contact results back into colliders through the PhysicsObject record
 * behind each collision object. A cast or overlap first rejects degenerate input, then calls
 * SyncMoved so that Bullet sees current transforms, and only then tests. Rays go through one
 * collector that either narrows to the nearest hit or keeps them all. Overlaps take two stages:
 * closed-form tests on primitive shapes, then Bullet's contact test for the pairs those cannot
 * decide. Overlap gathers its candidates in the world's shared scratch buffer, so one call must
 * finish before the next begins.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// Ray casts and overlap tests against the world's colliders.
namespace eng {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Longest ray we cast; Bullet cannot take an infinite one.
constexpr float kMaxRayLength = 1e5f;

}  // namespace

// CastRay, a member of PhysicsWorld, takes this type by reference, so it cannot move into the
// unnamed namespace. CastRay fills in the mask, flags, end points and length before the cast; they
// have no defaults here.
struct RayCollector : btCollisionWorld::RayResultCallback {
  int layerMask;
  bool triggers;
  bool all;
  btVector3 from, to;
  float length;
  RaycastHit best;
  std::vector<RaycastHit> hits;

  // The layer mask is not applied here because a compound's children can sit on different layers;
  // addSingleResult checks it once the collider is known.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return r && !r->inert && (triggers || !r->trigger);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // A ray that starts inside a shape does not hit it.
    if (result.m_hitFraction <= 0) return m_closestHitFraction;
    const PhysicsObject* r = RecordOf(result.m_collisionObject);
    // For a compound, Bullet reports the child's index in m_triangleIndex. For other shapes that
    // field may be a mesh triangle, so it is replaced by -1 rather than taken for a child.
    int index = (r && r->isCompound && result.m_localShapeInfo) ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = r ? r->Resolve(index) : nullptr;
    if (!c || !InMask(layerMask, LayerOf(c))) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? result.m_hitNormalLocal
                      : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit h;
    h.collider = c;
    // The hit fraction runs from 0 at `from` to 1 at `to`, so a fraction of 0.25 on a ray of
    // length 100 gives a distance of 25.
    h.point = FromBt(from.lerp(to, result.m_hitFraction));
    h.normal = glm::normalize(FromBt(n));
    h.distance = result.m_hitFraction * length;
    // Returning the closest fraction unchanged keeps Bullet from clipping the ray at this hit, so
    // farther ones are still reported. One collider may be added several times; RaycastAll reduces
    // that to one.
    if (all) {
      hits.push_back(h);
      return m_closestHitFraction;
    }
    if (result.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = result.m_hitFraction;
      m_collisionObject = result.m_collisionObject;
      best = h;
    }
    return result.m_hitFraction;
  }
};

namespace {

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  int layerMask = -1;
  bool triggers = true;
  std::vector<Collider*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return r && !r->inert && (triggers || !r->trigger);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Distance is negative for an overlap. A gap of 0.0005 still counts as touching with the 0.001
    // slop, while 0.002 does not.
    if (cp.getDistance() > kTouchSlop) return 0;
    // The probe may be on either side of the pair, so the other object and its child index have to
    // be picked from the same side.
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = probeFirst ? index1 : index0;
    const PhysicsObject* r = RecordOf(other);
    Collider* c = r ? r->Resolve(index) : nullptr;
    if (!c || !InMask(layerMask, LayerOf(c))) return 0;
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

// Shared by the nearest-hit and all-hits casts; false for a ray of no
// length or direction, which hits nothing.
bool PhysicsWorld::CastRay(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool triggers, bool all,
                           RayCollector& cb) {
  float len = glm::length(direction);
  // The negated comparisons also reject NaN, which a plain `len <= 1e-6f` would let through.
  if (!(len > 1e-6f) || !(maxDistance > 0)) return false;
  SyncMoved();
  // The default infinite distance becomes kMaxRayLength here. The same clamped value must go into
  // cb.length, or hit fractions would convert to wrong distances.
  float dist = std::min(maxDistance, kMaxRayLength);
  cb.layerMask = layerMask;
  cb.triggers = triggers;
  cb.all = all;
  cb.from = ToBt(origin);
  // The direction need not be unit length: (0, 0, 2) with a distance of 10 ends 10 units away, not
  // 20.
  cb.to = ToBt(origin + direction / len * dist);
  cb.length = dist;
  impl_->dynamics.rayTest(cb.from, cb.to, cb);
  return true;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool triggers,
                           RaycastHit* hit) {
  RayCollector cb;
  if (!CastRay(origin, direction, maxDistance, layerMask, triggers, false, cb)) return false;
  // best.collider stays null until a hit is accepted. On a miss the caller's `hit` is left
  // untouched.
  if (!cb.best.collider) return false;
  if (hit) *hit = cb.best;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                 bool triggers) {
  RayCollector cb;
  if (!CastRay(origin, direction, maxDistance, layerMask, triggers, true, cb)) return {};
  // Sorting must come before the duplicate check, which keeps the first entry per collider. Hits A
  // at 5, B at 3 and A at 2 become A 2, B 3, A 5, and the result is A 2, B 3.
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // One hit per collider: the nearest.
  std::vector<RaycastHit> out;
  for (const RaycastHit& h : cb.hits)
    if (std::none_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
      out.push_back(h);
  return out;
}

namespace {

// Exact overlap of a query sphere or box with the primitive shapes colliders
// are made of; -1 when the pair is not one of those (meshes, box against
// capsule), and Bullet's contact test decides.
struct Probe {
  bool isBox = false;
  btTransform pose;
  // Read only when isBox is set; radius is read only when it is not.
  btVector3 half{0, 0, 0};
  btScalar radius = 0;
};

Probe SphereProbe(Vec3 center, btScalar radius) {
  Probe probe;
  probe.pose = bullet::Pose(center, Quat(1, 0, 0, 0));
  probe.radius = radius;
  return probe;
}

// Squared distance from p to the segment ab. Clamping t keeps the nearest point between the ends:
// for a = (0,0,0), b = (0,2,0), p = (1,3,0), t is 1.5 clamped to 1, giving 2. A zero-length
// segment uses t = 0, the distance to a.
btScalar SegmentDistance2(const btVector3& a, const btVector3& b, const btVector3& p) {
  btVector3 ab = b - a;
  btScalar len2 = ab.length2();
  btScalar t = len2 > 0 ? std::clamp<btScalar>((p - a).dot(ab) / len2, 0, 1) : 0;
  return (a + ab * t - p).length2();
}

// Moves the centre into the box's frame and clamps it to the nearest point of the box. A centre
// inside the box clamps to itself, so the distance is 0 and it overlaps. Half extents must not be
// negative, since std::clamp needs its low bound no greater than its high one.
bool SphereBox(const btVector3& c, btScalar r, const btTransform& box, const btVector3& h) {
  btVector3 local = box.invXform(c);
  btVector3 q(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
              std::clamp(local.z(), -h.z(), h.z()));
  return (local - q).length2() <= r * r;
}

// Separating-axis test of two oriented boxes.
bool BoxBox(const btTransform& a, const btVector3& ea, const btTransform& b, const btVector3& eb) {
  const btMatrix3x3& A = a.getBasis();
  const btMatrix3x3& B = b.getBasis();
  btScalar R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = A.getColumn(i).dot(B.getColumn(j));
      // When two edges are nearly parallel their cross product is almost zero, and rounding alone
      // could look like a gap. The small term prevents that, at the price of a very slightly
      // generous test.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  btVector3 d = b.getOrigin() - a.getOrigin();
  btScalar t[3] = {d.dot(A.getColumn(0)), d.dot(A.getColumn(1)), d.dot(A.getColumn(2))};
  // The face axes of a. For aligned boxes of half size 1 with centres 2.5 apart, 2.5 > 1 + 1, so
  // they are separate.
  for (int i = 0; i < 3; ++i) {
    btScalar rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    btScalar ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    btScalar tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(tj) > ra + eb[j]) return false;
  }
  // The nine cross products of an edge of a with an edge of b. These axes are not normalised,
  // which is harmless because both sides of the comparison scale alike.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      btScalar rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      btScalar tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

// Returns 1 for overlap, 0 for none and -1 for undecided, so callers must compare with zero rather
// than treat the result as a bool. Exact touching counts as overlap.
int Overlaps(const Probe& probe, const btCollisionShape* shape, const btTransform& pose) {
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      // Bullet keeps a box's half extents with the margin taken off; this accessor adds it back to
      // give the full size.
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return probe.isBox ? BoxBox(probe.pose, probe.half, pose, h)
                         : SphereBox(probe.pose.getOrigin(), probe.radius, pose, h);
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      if (probe.isBox) return SphereBox(pose.getOrigin(), r, probe.pose, probe.half);
      btScalar sum = r + probe.radius;
      return (pose.getOrigin() - probe.pose.getOrigin()).length2() <= sum * sum;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      if (probe.isBox) return -1;
      auto* cap = static_cast<const btCapsuleShape*>(shape);
      // getHalfHeight covers the cylinder only, so the segment joins the centres of the two caps
      // and the radius accounts for the rest.
      btVector3 axis = pose.getBasis().getColumn(cap->getUpAxis()) * cap->getHalfHeight();
      btScalar sum = cap->getRadius() + probe.radius;
      return SegmentDistance2(pose.getOrigin() - axis, pose.getOrigin() + axis, probe.pose.getOrigin()) <= sum * sum;
    }
    default:
      return -1;
  }
}

struct GatherProxies : btBroadphaseAabbCallback {
  std::vector<btCollisionObject*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

// The probe comes as a void pointer because its type is local to this file; it must point to a
// Probe. probeShape has to describe the same volume, since the exact tests use one and Bullet the
// other.
std::vector<Collider*> PhysicsWorld::Overlap(const void* probePtr, btCollisionShape* probeShape, int layerMask,
                                             bool triggers) {
  const Probe& probe = *static_cast<const Probe*>(probePtr);
  btVector3 mn, mx;
  probeShape->getAabb(probe.pose, mn, mx);
  std::vector<btCollisionObject*>& candidates = impl_->scratch;
  candidates.clear();
  GatherProxies gather;
  gather.out = &candidates;
  impl_->broadphase.aabbTest(mn, mx, gather);

  std::vector<Collider*> found;
  auto add = [&](Collider* c) {
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
  };
  btCollisionObject probeObject;
  probeObject.setCollisionShape(probeShape);
  probeObject.setWorldTransform(probe.pose);
  for (btCollisionObject* o : candidates) {
    const PhysicsObject* r = RecordOf(o);
    if (!r || r->inert || (r->trigger && !triggers)) continue;
    bool unsure = false;
    if (r->isCompound) {
      auto* compound = static_cast<btCompoundShape*>(o->getCollisionShape());
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        Collider* c = r->Resolve(i);
        if (!c || !InMask(layerMask, LayerOf(c))) continue;
        int hit = Overlaps(probe, compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i));
        if (hit < 0) unsure = true;
        if (hit > 0) add(c);
      }
    } else {
      Collider* c = r->collider;
      if (!c || !InMask(layerMask, LayerOf(c))) continue;
      int hit = Overlaps(probe, o->getCollisionShape(), o->getWorldTransform());
      if (hit < 0) unsure = true;
      if (hit > 0) add(c);
    }
    // contactPairTest covers the whole object, so one call serves however many children were
    // undecided. Colliders already found are dropped by add.
    if (unsure) {
      OverlapCollector cb;
      cb.probe = &probeObject;
      cb.layerMask = layerMask;
      cb.triggers = triggers;
      impl_->dynamics.contactPairTest(&probeObject, o, cb);
      for (Collider* c : cb.found) add(c);
    }
  }
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask, bool triggers) {
  if (!(radius > 0) || !std::isfinite(radius)) return {};
  SyncMoved();
  const Probe probe = SphereProbe(center, radius);
  btSphereShape shape(radius);
  return Overlap(&probe, &shape, layerMask, triggers);
}

const std::vector<Collider*>& PhysicsWorld::CollidersTagged(const std::string& tag) {
  Tagged& t = tagged_[tag];
  // The cached list is rebuilt when either the set of colliders or some object's tag has changed
  // since it was filled. The returned reference is to the cache itself, so a later rebuild for the
  // same tag alters it.
  if (t.membership != membership_ || t.tagChanges != GameObject::tagChanges()) {
    t.colliders.clear();
    for (Collider* c : colliders_)
      if (c->gameObject()->CompareTag(tag)) t.colliders.push_back(c);
    t.membership = membership_;
    t.tagChanges = GameObject::tagChanges();
  }
  return t.colliders;
}

std::vector<Collider*> PhysicsWorld::OverlapSphereWithTag(Vec3 center, float radius, const std::string& tag,
                                                          int layerMask, bool triggers) {
  if (!(radius > 0) || !std::isfinite(radius)) return {};
  SyncMoved();
  const Probe probe = SphereProbe(center, radius);
  btSphereShape shape(radius);
  std::vector<Collider*> found;
  auto add = [&](Collider* c) {
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
  };
  // The same tests Overlap makes of each candidate the broadphase gives it.
  for (Collider* c : CollidersTagged(tag)) {
    const PhysicsObject* r = nullptr;
    const btCollisionShape* part = nullptr;
    btTransform pose;
    // A collider has its own collision object or is a child of its owner's compound. With neither,
    // r stays null and the collider is skipped below.
    if (c->object_) {
      r = c->object_;
      part = r->object->getCollisionShape();
      pose = r->object->getWorldTransform();
    } else if (c->childIndex_ >= 0 && c->owner_ && c->owner_->object_ && !c->owner_->object_->inert) {
      r = c->owner_->object_;
      auto* compound = static_cast<const btCompoundShape*>(r->object->getCollisionShape());
      if (c->childIndex_ >= compound->getNumChildShapes()) continue;
      part = compound->getChildShape(c->childIndex_);
      // Child transforms are relative to the body, so the body's pose goes on the left.
      pose = r->object->getWorldTransform() * compound->getChildTransform(c->childIndex_);
    }
    if (!r || r->inert || (r->trigger && !triggers) || !InMask(layerMask, LayerOf(c))) continue;
    int hit = Overlaps(probe, part, pose);
    if (hit > 0) add(c);
    if (hit >= 0) continue;
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&shape);
    probeObject.setWorldTransform(probe.pose);
    OverlapCollector cb;
    cb.probe = &probeObject;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    impl_->dynamics.contactPairTest(&probeObject, r->object.get(), cb);
    // The contact test sees every child of a compound, so untagged siblings can turn up and the
    // tag is checked again.
    for (Collider* other : cb.found)
      if (other->gameObject()->CompareTag(tag)) add(other);
  }
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                                                bool triggers) {
  // Negative half extents are taken as their size, which the clamping in SphereBox relies on.
  Vec3 h = glm::abs(halfExtents);
  // Only a box with all three extents zero is refused; a flat one such as (1, 0, 1) is still
  // tested.
  if (!(std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.z)) || (h.x == 0 && h.y == 0 && h.z == 0))
    return {};
  SyncMoved();
  Probe probe;
  probe.isBox = true;
  // BoxBox projects onto the pose's axes as unit vectors, so the rotation is normalised first.
  probe.pose = bullet::Pose(center, glm::normalize(orientation));
  probe.half = ToBt(h);
  btBoxShape shape(probe.half);
  return Overlap(&probe, &shape, layerMask, triggers);
}

}  // namespace eng
