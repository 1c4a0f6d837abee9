/*
 * Gives access to a body's motion whether or not its Bullet body exists yet. Reads go to the live
 * btRigidBody when there is one, otherwise to the component's own fields or transform, while
 * velocity writes go to both. AddForce either adds to pendingForce_ or changes the velocity at
 * once through SetVelocity, and setters leave kinematic bodies alone.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/runtime/GameObject.h"

namespace eng {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Reflect(FieldList<Rigidbody>& f) {
  f.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation);
}

void Rigidbody::OnEnable() { world().Service<PhysicsWorld>().Add(this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

namespace {
// Null means there is no PhysicsObject or that it holds no Bullet object yet, and callers then
// fall back to their stored values.
btRigidBody* BodyOf(PhysicsObject* o) { return o ? static_cast<btRigidBody*>(o->object.get()) : nullptr; }
}  // namespace

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* rb = BodyOf(object_)) return bullet::FromBt(rb->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (isKinematic) return;
  velocity_ = v;
  if (btRigidBody* rb = BodyOf(object_)) rb->setLinearVelocity(bullet::ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* rb = BodyOf(object_)) return bullet::FromBt(rb->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (isKinematic) return;
  angularVelocity_ = w;
  if (btRigidBody* rb = BodyOf(object_)) rb->setAngularVelocity(bullet::ToBt(w));
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  // A mass of zero or less counts as 1, which keeps the impulse division finite.
  float m = mass > 0 ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      return;
    case ForceMode::Acceleration:
      // Multiplied by mass so it can share one sum with Force: 3 at mass 2 adds 6.
      pendingForce_ += force * m;
      return;
    case ForceMode::Impulse:
      SetVelocity(velocity() + force / m);
      return;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      return;
  }
}

Vec3 Rigidbody::position() const {
  if (btRigidBody* rb = BodyOf(object_)) return bullet::FromBt(rb->getWorldTransform().getOrigin());
  return transform().position();
}

}  // namespace eng
