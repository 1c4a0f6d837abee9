#include "engine/physics/CharacterController.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

// Closest solid thing the capsule would touch on its way, ignoring itself,
// triggers, layers it does not collide with and surfaces it is leaving.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  int layer;
  btVector3 direction;
  SweepCallback(const btCollisionObject* me, int myLayer, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(me), layer(myLayer), direction((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    const PhysicsObject* r = RecordOf(o);
    return r && !r->inert && !r->trigger && LayersCollide(layer, r->layer);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace
                      ? result.m_hitNormalLocal
                      : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (n.dot(direction) >= 0) return 1;  // moving away from it
    return ClosestConvexResultCallback::addSingleResult(result, true);
  }
};

// The surface straight below a point, for telling the top of a step from a
// slope: a capsule resting on an edge gets a slanted contact normal either way.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* self;
  int layer;
  GroundRay(const btCollisionObject* me, int myLayer, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), self(me), layer(myLayer) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    const PhysicsObject* r = RecordOf(o);
    return r && !r->inert && !r->trigger && LayersCollide(layer, r->layer);
  }
};

// Deepest overlap per object, for pushing the capsule out of things.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  int layer;
  btVector3 push{0, 0, 0};
  btScalar deepest = 0;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    const PhysicsObject* r = RecordOf(o);
    return r && !r->inert && !r->trigger && LayersCollide(layer, r->layer);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    btScalar d = cp.getDistance();
    if (d >= -kTiny) return 0;
    // The normal points from body 1 towards body 0.
    btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    if (d < deepest) {
      deepest = d;
      push = n * -d;
    }
    return 0;
  }
};

}  // namespace

struct CharacterController::Sweep {
  btDiscreteDynamicsWorld& world;
  btConvexShape* shape;
  const btCollisionObject* self;
  int layer;

  btVector3 lastPoint{0, 0, 0};

  // Fraction of `delta` that is free and the normal hit, if any.
  bool Cast(const btVector3& from, const btVector3& delta, btScalar& fraction, btVector3& normal) {
    if (delta.length2() < kTiny * kTiny) return false;
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + delta);
    SweepCallback cb(self, layer, from, from + delta);
    world.convexSweepTest(shape, a, b, cb);
    if (!cb.hasHit()) return false;
    fraction = cb.m_closestHitFraction;
    normal = cb.m_hitNormalWorld.normalized();
    lastPoint = cb.m_hitPointWorld;
    return true;
  }

  // The normal of the face under the last hit point, or `contact` when
  // nothing is found there.
  btVector3 FaceBelowLastHit(const btVector3& contact) const {
    btVector3 inward(-contact.x(), 0, -contact.z());
    if (inward.length2() > kTiny) inward = inward.normalized() * 0.01f;
    btVector3 from = lastPoint + inward + btVector3(0, 0.05f, 0), to = from - btVector3(0, 0.1f, 0);
    GroundRay ray(self, layer, from, to);
    world.rayTest(from, to, ray);
    return ray.hasHit() ? ray.m_hitNormalWorld.normalized() : contact;
  }
};

void CharacterController::Reflect(FieldList<CharacterController>& f) {
  f.Field("center", static_cast<Vec3 CharacterController::*>(&CharacterController::center))
      .Field("height", &CharacterController::height)
      .Field("radius", &CharacterController::radius)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth);
}

btCollisionShape* CharacterController::CreateShape(Vec3 scale) {
  float r, half;
  ScaledCapsule(radius, height, 1, scale, r, half);
  return new btCapsuleShape(std::max(r, 0.01f), half * 2);
}

ShapeKey CharacterController::Key(Vec3 scale) const {
  ShapeKey k;
  ScaledCapsule(radius, height, 1, scale, k.values[0], k.values[1]);
  return k;
}

void CharacterController::LocalBox(Vec3 scale, Vec3& min, Vec3& max) const {
  float r, half;
  ScaledCapsule(radius, height, 1, scale, r, half);
  Vec3 e(r, r + half, r);
  min = -e;
  max = e;
}

int CharacterController::Move(Vec3 motion) {
  flags_ = CollisionNone;
  if (!inSimulation()) {
    Log::Warning("CharacterController.Move called on an inactive controller on '" + gameObject()->name() + "'");
    return flags_;
  }
  // Catch up with anything moved since the last step, this controller's own
  // teleports included.
  world_->Sync();
  if (!object_ || !shape_) return flags_;
  if (!(std::isfinite(motion.x) && std::isfinite(motion.y) && std::isfinite(motion.z))) motion = Vec3(0);

  btDiscreteDynamicsWorld& dyn = world_->impl().dynamics;
  btCollisionObject* self = object_->object.get();
  auto* shape = static_cast<btConvexShape*>(shape_);
  int layer = object_->layer;
  Sweep sweep{dyn, shape, self, layer};

  Vec3 startShape, offset;
  {
    Quat q;
    ShapePose(startShape, q);
    offset = startShape - transform().position();
  }
  btVector3 pos = ToBt(startShape);
  auto placeAt = [&](const btVector3& p) { self->setWorldTransform(btTransform(btQuaternion::getIdentity(), p)); };

  // Out of anything we were pushed into (or teleported into).
  for (int i = 0; i < 4; ++i) {
    placeAt(pos);
    PenetrationCallback pen;
    pen.self = self;
    pen.layer = layer;
    dyn.contactTest(self, pen);
    if (pen.deepest >= 0) break;
    pos += pen.push;
  }

  float skin = std::max(0.001f, skinWidth);
  float walkableY = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
  Vec3 horizontal(motion.x, 0, motion.z);
  float up = std::max(0.0f, motion.y);
  float down = std::max(0.0f, -motion.y);

  // Moves along `delta`, stopping `skin` short of what is hit; returns the
  // normal hit (zero vector when free).
  auto moveStraight = [&](btVector3 delta, btVector3& normal) -> bool {
    btScalar len = delta.length();
    btScalar f;
    if (!sweep.Cast(pos, delta, f, normal)) {
      pos += delta;
      return false;
    }
    btScalar travel = std::max<btScalar>(0, f * len - skin);
    pos += delta / len * travel;
    return true;
  };

  // 1. Up: the step height when walking on the ground, plus any upward motion.
  float stepped = 0;
  bool walking = grounded_ && glm::length(horizontal) > kTiny;
  float rise = up + (walking ? std::max(0.0f, stepOffset) : 0.0f);
  if (rise > 0) {
    btVector3 start = pos, n;
    if (moveStraight(btVector3(0, rise, 0), n) && up > 0) flags_ |= CollisionAbove;
    stepped = std::max(0.0f, static_cast<float>(pos.y() - start.y()) - up);
  }

  // 2. Across, sliding along what is in the way.
  btVector3 remaining = ToBt(horizontal);
  for (int i = 0; i < kSlideIterations && remaining.length2() > kTiny * kTiny; ++i) {
    btVector3 before = pos, n;
    bool hit = moveStraight(remaining, n);
    if (!hit) break;
    btVector3 left = remaining - (pos - before);
    if (n.y() >= walkableY) {
      flags_ |= CollisionBelow;
    } else {
      flags_ |= n.y() < -0.7f ? CollisionAbove : CollisionSides;
      // A wall or a slope too steep to walk: slide sideways only.
      n.setY(0);
      if (n.length2() < kTiny) break;
      n.normalize();
    }
    remaining = left - n * left.dot(n);
  }

  // 3. Down: back over the step, plus any downward motion, probing a little
  // further so standing still on the ground still counts as grounded.
  float drop = stepped + down;
  if (motion.y <= 0) {
    float probe = drop + 2 * skin;
    for (int i = 0; i < kSlideIterations && probe > kTiny; ++i) {
      btScalar f;
      btVector3 n;
      btVector3 delta(0, -probe, 0);
      if (!sweep.Cast(pos, delta, f, n)) {
        pos.setY(pos.y() - drop);
        break;
      }
      btScalar travel = std::min<btScalar>(drop, std::max<btScalar>(0, f * probe - skin));
      pos.setY(pos.y() - travel);
      if (n.y() < walkableY && n.y() > kTiny) n = sweep.FaceBelowLastHit(n);
      if (n.y() >= walkableY) {
        flags_ |= CollisionBelow;
        break;
      }
      // Too steep to stand on: slide down along it with what is left.
      btScalar rest = drop - travel;
      if (n.y() > kTiny) flags_ |= CollisionSides;
      if (rest <= kTiny) break;
      btVector3 along = btVector3(0, -rest, 0);
      along -= n * along.dot(n);
      btVector3 dummy;
      moveStraight(along, dummy);
      drop = std::max<btScalar>(0, rest + along.y());
      probe = drop + 2 * skin;
    }
  } else if (drop > 0) {
    btVector3 n;
    moveStraight(btVector3(0, -drop, 0), n);
  }

  placeAt(pos);
  dyn.updateSingleAabb(self);
  Vec3 newShape = FromBt(pos);
  Vec3 before = transform().position();
  transform().SetPosition(newShape - offset);
  seenVersion_ = transform().version();
  float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (transform().position() - before) / dt : Vec3(0);
  grounded_ = (flags_ & CollisionBelow) != 0;
  return flags_;
}

}  // namespace eng
