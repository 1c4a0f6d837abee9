/*
 * Runs a Bullet simulation for Rigidbody and Collider components and turns the overlaps it finds
 * into trigger and collision callbacks. Adding a component only lists it and marks the structure
 * dirty; AttachColliders later makes each collider either a child of a body's compound shape or a
 * collision object of its own. A step runs Sync, the Bullet solve, SweepFastBodies, WriteBack and
 * CollectPairs in that order, so transforms flow in first, solved poses flow out, and the step's
 * callbacks see finished state. Transform versions recorded in seenVersion_ tell outside moves
 * from those made here. SyncMoved brings the same state up to date between steps.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Log.h"

namespace eng {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// A pair refused here gets no contacts, so CollectPairs never sees it from Bullet and no event
// follows.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsObject* a = RecordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsObject* b = RecordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->inert || b->inert) return false;
    if (a->body && a->body == b->body) return false;  // parts of one body
    // A trigger needs only one side that can move: a kinematic body entering a static trigger
    // passes, while the same two kinds as solids are refused below.
    if (a->trigger || b->trigger) {
      if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
    } else if (a->kind != BodyKind::Dynamic && b->kind != BodyKind::Dynamic) {
      return false;  // nothing to push: static and kinematic things pass through each other
    }
    return LayersCollide(a->layer, b->layer);
  }
};

// Orders the two by address, so (a, b) and (b, a) find the same entry in pairSet whichever way
// round Bullet lists them.
std::pair<Collider*, Collider*> KeyOf(Collider* a, Collider* b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

// The objects whose components hear about a collider's contacts.
struct Receivers {
  GameObject* first = nullptr;
  GameObject* second = nullptr;
};

// The body's object is named only when it differs from the collider's own; otherwise components
// sitting beside both would hear each event twice.
Receivers ReceiversOf(Collider* c, Rigidbody* owner) {
  Receivers r;
  r.first = c->gameObject();
  if (owner && owner->gameObject() != r.first) r.second = owner->gameObject();
  return r;
}

template <class Fn>
void Deliver(const Receivers& r, Fn&& fn) {
  for (GameObject* go : {r.first, r.second}) {
    if (!go || !go->IsAlive()) continue;
    const auto& comps = go->components();
    // Walks by index and reads size() each round, because a callback may add components and make
    // the list reallocate under an iterator.
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c->IsAlive() && c->isActiveAndEnabled()) fn(c);
    }
  }
}

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// Events are gathered here and sent only after the pair lists are settled, since callbacks may add
// or remove colliders. The receivers are fixed at gathering time; forA and forB are filled only
// for CollisionEnter.
struct PendingEvent {
  EventKind kind;
  Collider* a;
  Collider* b;
  Receivers ra, rb;
  Collision forA, forB;
};

void DispatchEvents(std::vector<PendingEvent>& events) {
  for (PendingEvent& e : events) {
    // An exit is often sent because a side has just left the simulation, so the check below would
    // swallow it.
    if (e.kind != EventKind::TriggerExit) {
      // A callback earlier in this list may have removed either side.
      if (!e.a->IsAlive() || !e.b->IsAlive() || !e.a->inSimulation() || !e.b->inSimulation()) continue;
    }
    Collider* a = e.a;
    Collider* b = e.b;
    switch (e.kind) {
      case EventKind::TriggerEnter:
        Deliver(e.ra, [b](Component* c) { c->OnTriggerEnter(b); });
        // Asked again because the callbacks on the first side may have destroyed either collider.
        if (a->IsAlive() && b->IsAlive()) Deliver(e.rb, [a](Component* c) { c->OnTriggerEnter(a); });
        break;
      case EventKind::TriggerStay:
        Deliver(e.ra, [b](Component* c) { c->OnTriggerStay(b); });
        if (a->IsAlive() && b->IsAlive()) Deliver(e.rb, [a](Component* c) { c->OnTriggerStay(a); });
        break;
      case EventKind::TriggerExit:
        Deliver(e.ra, [b](Component* c) { c->OnTriggerExit(b); });
        Deliver(e.rb, [a](Component* c) { c->OnTriggerExit(a); });
        break;
      case EventKind::CollisionEnter:
        Deliver(e.ra, [&e](Component* c) { c->OnCollisionEnter(e.forA); });
        if (a->IsAlive() && b->IsAlive()) Deliver(e.rb, [&e](Component* c) { c->OnCollisionEnter(e.forB); });
        break;
    }
  }
}

}  // namespace

// Turns a Bullet hit into a collider. A standalone object knows its own and ignores the index; a
// compound uses the child index, which BuildBody keeps equal to the position in children_. With
// two children, index 1 gives the second, while 2 or -1 gives null.
Collider* PhysicsObject::Resolve(int index) const {
  if (collider) return collider;
  if (isCompound && body && index >= 0 && index < static_cast<int>(body->children_.size()))
    return body->children_[index];
  return nullptr;
}

// ---- life ---------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  impl_->filter = std::make_unique<PairFilter>();
  impl_->dynamics.getPairCache()->setOverlapFilterCallback(impl_->filter.get());
  impl_->dynamics.setGravity(ToBt(gravity_));
  // Bullet now skips the boxes of sleeping objects during a step, so a static collider that is
  // moved must have its box updated explicitly, as SyncCollider does.
  impl_->dynamics.setForceUpdateAllAabbs(false);
  // New pairs are found once per step, tree against tree, rather than each
  // time a moving collider's box is updated: a field of walking dinos moves
  // hundreds of boxes a frame. Queries read the trees, not the pairs.
  impl_->broadphase.m_deferedcollide = true;
  seenMatrixVersion_ = LayerMatrixVersion();
  system_ = world.AddSystem(Phase::FixedStep, 0, "physics", [this] { Step(world_.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
  // The registered callback holds this, so it has to go before anything it would touch.
  world_.RemoveSystem(system_);
  // Objects normally leave before the service dies; whatever is left goes now.
  while (!colliders_.empty()) Remove(colliders_.back());
  while (!bodies_.empty()) Remove(bodies_.back());
}

void PhysicsWorld::SetGravity(Vec3 g) {
  gravity_ = g;
  impl_->dynamics.setGravity(ToBt(g));
  // Bullet stores gravity per body, and bodies with useGravity off must keep zero, so the world's
  // new value is not enough.
  for (Rigidbody* b : bodies_) ApplyBodySettings(b);
}

int PhysicsWorld::triggerPairCount() const {
  int n = 0;
  for (const PairRecord& p : impl_->pairs) n += p.trigger ? 1 : 0;
  return n;
}

// ---- membership ----------------------------------------------------------

void PhysicsWorld::Add(Collider* c) {
  if (c->world_ == this) return;
  c->world_ = this;
  ++membership_;
  // Remembering its own place lets Remove take a collider out without searching the list.
  c->index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  c->needsAttach_ = true;
  c->owner_ = nullptr;
  c->seenVersion_ = ~0ull;
  structureDirty_ = true;
}

// Unlinks the collider completely before any callback runs. The exit events are collected first,
// while owner_ still names the body that should hear them, and dispatched last, when the lists are
// consistent again and callbacks may change them.
void PhysicsWorld::Remove(Collider* c) {
  if (c->world_ != this) return;
  ++membership_;
  // Pairs end first so that no later step reports them again.
  std::vector<PendingEvent> exits;
  Rigidbody* ownerAtRemoval = c->owner_;
  {
    auto& pairs = impl_->pairs;
    std::vector<PairRecord> kept;
    kept.reserve(pairs.size());
    for (const PairRecord& p : pairs) {
      if (p.a != c && p.b != c) {
        kept.push_back(p);
        continue;
      }
      // pairs and pairSet must describe the same set; a key left behind would turn a later new
      // touch into a stay, or suppress its collision event.
      impl_->pairSet.erase(KeyOf(p.a, p.b));
      // Solid pairs end silently, as there is no event for the end of a collision.
      if (!p.trigger) continue;
      PendingEvent e{EventKind::TriggerExit, p.a, p.b, {}, {}, {}, {}};
      e.ra = ReceiversOf(p.a, p.a == c ? ownerAtRemoval : p.a->owner_);
      e.rb = ReceiversOf(p.b, p.b == c ? ownerAtRemoval : p.b->owner_);
      exits.push_back(std::move(e));
    }
    pairs.swap(kept);
  }

  btCollisionShape* shape = c->shape_;
  if (c->owner_ && c->childIndex_ >= 0) {
    Rigidbody* b = c->owner_;
    std::erase(b->children_, c);
    c->childIndex_ = -1;
    c->owner_ = nullptr;
    if (b->world_ == this) BuildBody(b);  // the compound must stop using the shape now
  }
  DropStandalone(c);
  // Bullet holds raw shape pointers, so this must follow both the rebuild of the compound and the
  // removal of the standalone object.
  delete shape;
  c->shape_ = nullptr;
  c->built_ = false;
  c->owner_ = nullptr;

  // The last entry fills the gap: removing B from [A, B, C] leaves [A, C] with C's index_ now 1.
  // If c is itself the last, it briefly gets its own index again, so index_ is reset only
  // afterwards.
  int i = c->index_;
  colliders_[i] = colliders_.back();
  colliders_[i]->index_ = i;
  colliders_.pop_back();
  c->index_ = -1;
  c->world_ = nullptr;

  DispatchEvents(exits);
}

void PhysicsWorld::Add(Rigidbody* b) {
  if (b->world_ == this) return;
  b->world_ = this;
  b->index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  b->rebuild_ = true;
  b->seenVersion_ = ~0ull;
  // Colliders so far treated as static, or owned by a body higher up, may now belong to this one,
  // so owners have to be worked out again.
  structureDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
  if (b->world_ != this) return;
  // The velocity is saved from the live object because DropBody destroys it; BuildBody starts from
  // these fields if the body is added again.
  if (b->object_) {
    auto* rb = static_cast<btRigidBody*>(b->object_->object.get());
    b->velocity_ = FromBt(rb->getLinearVelocity());
    b->angularVelocity_ = FromBt(rb->getAngularVelocity());
  }
  DropBody(b);
  // Its colliders become static (or join another body) at the next sync.
  for (Collider* c : b->children_) {
    c->owner_ = nullptr;
    c->childIndex_ = -1;
    c->needsAttach_ = true;
  }
  b->children_.clear();
  // children_ holds only shapes joined to the compound. Triggers and shapes that cannot join have
  // their own objects, whose records point at b, so these are dropped too.
  for (Collider* c : colliders_)
    if (c->owner_ == b) {
      DropStandalone(c);
      c->owner_ = nullptr;
      c->needsAttach_ = true;
    }
  int i = b->index_;
  bodies_[i] = bodies_.back();
  bodies_[i]->index_ = i;
  bodies_.pop_back();
  b->index_ = -1;
  b->world_ = nullptr;
  structureDirty_ = true;
}

// ---- building ------------------------------------------------------------

void PhysicsWorld::DropStandalone(Collider* c) {
  if (!c->object_) return;
  // The world keeps a plain pointer to the object, so it is taken out before the record that owns
  // it is deleted.
  impl_->dynamics.removeCollisionObject(c->object_->object.get());
  delete c->object_;
  c->object_ = nullptr;
}

void PhysicsWorld::BuildStandalone(Collider* c) {
  DropStandalone(c);
  // Without a shape the collider stays listed but has no Bullet object, and AttachColliders comes
  // back to it each time it runs.
  if (!c->shape_) return;
  auto* rec = new PhysicsObject();
  rec->object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = rec->object.get();
  rec->collider = c;
  rec->body = c->owner_;
  rec->trigger = c->isTrigger;
  rec->layer = LayerOf(c);
  if (c->MovesItself())
    rec->kind = BodyKind::Kinematic;
  else if (c->owner_)
    rec->kind = c->owner_->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  else
    rec->kind = BodyKind::Static;
  o->setCollisionShape(c->shape_);
  o->setUserPointer(rec);
  int flags = 0;
  // Contacts are still generated for a trigger, which is how CollectPairs notices it, but the
  // solver applies no push.
  if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rec->kind == BodyKind::Static) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  } else {
    // Even a collider carried by a dynamic body is kinematic to Bullet, since its pose comes from
    // its transform and not from the solver. The record's kind still says Dynamic, and that is
    // what PairFilter reads.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  o->setCollisionFlags(flags);
  // Static things update their bounds only when moved; moving ones every step.
  o->forceActivationState(rec->kind == BodyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  Vec3 p;
  Quat q;
  c->ShapePose(p, q);
  o->setWorldTransform(bullet::Pose(p, q));
  o->setInterpolationWorldTransform(o->getWorldTransform());
  // The group and mask let everything through; with a filter callback installed, Bullet leaves the
  // decision to PairFilter.
  impl_->dynamics.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  c->object_ = rec;
}

// The rigid body goes first because it points at the compound or placeholder. The child shapes
// survive, as a compound does not own them. Velocity is lost here, so callers that need it read it
// beforehand.
void PhysicsWorld::DropBody(Rigidbody* b) {
  if (b->object_) {
    impl_->dynamics.removeRigidBody(static_cast<btRigidBody*>(b->object_->object.get()));
    delete b->object_;
    b->object_ = nullptr;
  }
  delete b->compound_;
  b->compound_ = nullptr;
  delete b->placeholder_;
  b->placeholder_ = nullptr;
}

// Builds the Bullet body anew from the current children, pose and settings. It can be called at
// any time on a listed body: velocity is taken from the live object if there is one, otherwise
// from the stored fields, and is put back at the end.
void PhysicsWorld::BuildBody(Rigidbody* b) {
  Vec3 linear = b->velocity_, angular = b->angularVelocity_;
  if (b->object_) {
    auto* old = static_cast<btRigidBody*>(b->object_->object.get());
    linear = FromBt(old->getLinearVelocity());
    angular = FromBt(old->getAngularVelocity());
  }
  DropBody(b);

  const Transform& t = b->transform();
  Vec3 bodyPos = t.position();
  Quat bodyRot = t.rotation();
  Quat inv = glm::inverse(bodyRot);

  auto* compound = new btCompoundShape(true, static_cast<int>(b->children_.size()));
  // Children without a shape are left out before indices are given, so childIndex_, the place in
  // children_ and the compound's child number all agree. Resolve and updateChildTransform depend
  // on that.
  std::erase_if(b->children_, [](Collider* c) { return !c->shape_; });
  for (size_t i = 0; i < b->children_.size(); ++i) {
    Collider* c = b->children_[i];
    c->childIndex_ = static_cast<int>(i);
    Vec3 p;
    Quat q;
    c->ShapePose(p, q);
    // The pose is expressed in the body's space: with an unrotated body at (10, 0, 0), a shape at
    // (12, 0, 0) becomes a child at (2, 0, 0).
    compound->addChildShape(bullet::Pose(inv * (p - bodyPos), inv * q), c->shape_);
    c->seenVersion_ = c->transform().version();
  }
  b->compound_ = compound;

  auto* rec = new PhysicsObject();
  rec->body = b;
  rec->isCompound = true;
  rec->layer = LayerOf(b);
  rec->kind = b->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  btCollisionShape* shape = compound;
  if (b->children_.empty()) {
    // Still simulated (it falls, takes forces) but collides with nothing.
    b->placeholder_ = new btSphereShape(0.05f);
    shape = b->placeholder_;
    rec->inert = true;
  }

  // Bullet takes mass 0 to mean a body that forces cannot move, which is right for a kinematic
  // body but not for a dynamic one; hence the replacement below.
  float mass = b->isKinematic ? 0.0f : b->mass;
  if (!b->isKinematic && !(mass > 0)) {
    Log::Warning("Rigidbody on '" + b->gameObject()->name() + "' has mass " + std::to_string(b->mass) + "; using 1");
    mass = 1.0f;
  }
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape->calculateLocalInertia(mass, inertia);
  // No motion state is given, because SyncBody and WriteBack copy poses between transform and body
  // themselves.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = bullet::Pose(bodyPos, bodyRot);
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  auto body = std::make_unique<btRigidBody>(info);
  btRigidBody* rb = body.get();
  rec->object = std::move(body);
  rb->setUserPointer(rec);
  if (b->isKinematic) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // The body never falls asleep, so changed forces, gravity or surroundings act on it without an
  // explicit wake-up.
  rb->forceActivationState(DISABLE_DEACTIVATION);

  // Fast small bodies sweep their motion so they cannot pass through thin
  // things between two steps.
  btVector3 mn, mx;
  shape->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 half = (mx - mn) * 0.5f;
  // Uses the smallest half extent, but at least 0.01. A box of 1 by 0.2 by 2 has half extents 0.5,
  // 0.1 and 1, so sweeping starts above 0.1 of motion per step, with a sphere of radius 0.09.
  float smallest = std::max(0.01f, static_cast<float>(std::min(half.x(), std::min(half.y(), half.z()))));
  rb->setCcdMotionThreshold(smallest);
  rb->setCcdSweptSphereRadius(smallest * 0.9f);

  impl_->dynamics.addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b->object_ = rec;
  // Keeps the mass as requested, not the replacement: for a mass of 0, storing 1 would make
  // SyncBody see a difference and rebuild at every sync.
  b->builtMass_ = b->mass;
  b->builtKinematic_ = b->isKinematic;
  b->seenLayer_ = b->gameObject()->layer();
  b->seenVersion_ = t.version();
  b->rebuild_ = false;
  // Comes after addRigidBody, which gives the body the world's gravity, and after object_ is set,
  // without which the call returns at once.
  ApplyBodySettings(b);
  if (!b->isKinematic) {
    rb->setLinearVelocity(ToBt(linear));
    rb->setAngularVelocity(ToBt(angular));
  }
  // Colliders carried by this body follow its kind.
  for (Collider* c : colliders_)
    if (c->owner_ == b && c->object_) c->object_->kind = rec->kind;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* b) {
  if (!b->object_) return;
  auto* rb = static_cast<btRigidBody*>(b->object_->object.get());
  if (b->isKinematic) return;
  // Zero alone would not last, because setting the world's gravity overwrites it on active bodies;
  // the flag below exempts this one.
  rb->setGravity(b->useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
  if (b->useGravity)
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet damps by (1 - d)^dt; pick d so one step scales by 1 / (1 + drag dt).
  auto damping = [this](float drag) -> btScalar {
    if (!(drag > 0)) return 0;
    // Before the first step no step length is known, so 0.02 stands in; Step applies the settings
    // again once the real one differs.
    float dt = lastDt_ > 0 ? lastDt_ : 0.02f;
    // With drag 2 and dt 0.02, perStep is 1 / 1.04, about 0.9615. Raised to the power 50 that is
    // about 0.141, so d is about 0.859, and Bullet's 0.141^0.02 gives 0.9615 again.
    float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
  };
  rb->setDamping(damping(b->drag), damping(b->angularDrag));
  rb->setAngularFactor(b->freezeRotation ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
}

// Null means the collider stands on its own. A body not added to this world is passed over and the
// search continues upwards, so an ancestor's body can take its place.
Rigidbody* PhysicsWorld::OwnerFor(Collider* c) const {
  // The nearest body in the simulation on the collider's object or above it.
  for (Transform* t = &c->transform(); t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->world_ == this) return b;
  return nullptr;
}

// First gives every collider its place, then builds the bodies, so a body that gains five
// colliders in this call is rebuilt once at the end and not five times.
void PhysicsWorld::AttachColliders() {
  structureDirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    Rigidbody* want = c->MovesItself() ? nullptr : OwnerFor(c);
    // The no-response flag applies to a whole Bullet object, so a trigger cannot share a compound
    // with solid shapes. It keeps its own object but still remembers the body as owner.
    bool joins = want && c->CanJoinBody() && !c->isTrigger;
    bool isChild = c->childIndex_ >= 0;
    // Skips colliders already in the right place: same owner, same way of being attached, and
    // actually present in Bullet.
    if (!c->needsAttach_ && want == c->owner_ && joins == isChild && (isChild || c->object_)) continue;
    c->needsAttach_ = false;
    // Leave the old place.
    if (isChild && c->owner_) {
      std::erase(c->owner_->children_, c);
      c->owner_->rebuild_ = true;
      c->childIndex_ = -1;
    }
    DropStandalone(c);
    c->owner_ = want;
    // The shape outlives a change of owner; only Remove and a changed key or trigger flag in
    // SyncCollider discard it.
    if (!c->built_) {
      Vec3 scale = c->transform().lossyScale();
      c->shape_ = c->CreateShape(scale);
      c->builtKey_ = c->Key(scale);
      c->seenScale_ = scale;
      c->seenCenter_ = c->center;
      c->built_ = true;
    }
    c->seenTrigger_ = c->isTrigger;
    c->seenLayer_ = c->gameObject()->layer();
    c->seenVersion_ = c->transform().version();
    if (joins) {
      want->children_.push_back(c);
      want->rebuild_ = true;
    } else {
      BuildStandalone(c);
    }
  }
  for (Rigidbody* b : bodies_)
    if (b->rebuild_ || !b->object_) BuildBody(b);
}

// ---- syncing -------------------------------------------------------------

void PhysicsWorld::SyncCollider(Collider* c) {
  const Transform& t = c->transform();
  std::uint64_t v = t.version();
  bool moved = v != c->seenVersion_;
  if (moved) c->seenScale_ = t.lossyScale();
  // The key is compared on every call, not only after a move, so that an edited size is noticed
  // while the transform stays still.
  if (c->isTrigger != c->seenTrigger_ || !(c->Key(c->seenScale_) == c->builtKey_)) {
    // A new shape, or a move between a body and a collider of its own.
    if (c->childIndex_ >= 0 && c->owner_) {
      std::erase(c->owner_->children_, c);
      c->owner_->rebuild_ = true;
      c->childIndex_ = -1;
      // Setting rebuild_ is not enough here: the old compound still points at the shape that is
      // deleted a few lines below, so it must be replaced first.
      BuildBody(c->owner_);
    }
    DropStandalone(c);
    delete c->shape_;
    c->shape_ = nullptr;
    c->built_ = false;
    c->needsAttach_ = true;
    structureDirty_ = true;
    return;
  }
  int layer = c->gameObject()->layer();
  // For a collider moved at sync 7, sync 8 arrives here and repeats the unchanged box, while sync
  // 9 does nothing.
  if (!moved && c->center == c->seenCenter_ && layer == c->seenLayer_) {
    // Moved before the previous step but not since (a frame of two steps):
    // the broadphase is told its box again, so it stays among the moving
    // ones instead of going to the resting tree and back every frame.
    if (c->object_ && c->movedAtSync_ + 1 == syncs_)
      if (btBroadphaseProxy* proxy = c->object_->object->getBroadphaseHandle())
        impl_->broadphase.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &impl_->dispatcher);
    return;
  }
  c->seenVersion_ = v;
  c->seenCenter_ = c->center;
  Vec3 p;
  Quat q;
  c->ShapePose(p, q);
  if (c->object_) {
    btCollisionObject* o = c->object_->object.get();
    o->setWorldTransform(bullet::Pose(p, q));
    if (layer != c->seenLayer_) {
      c->seenLayer_ = layer;
      c->object_->layer = SafeLayer(layer);
      // Bullet asks the filter only when a pair forms. Making the proxy anew drops the old pairs,
      // so they are judged by the new layer; it also computes the box, so no separate update is
      // needed.
      impl_->dynamics.refreshBroadphaseProxy(o);
    } else {
      impl_->dynamics.updateSingleAabb(o);
    }
    c->movedAtSync_ = syncs_;
  } else if (c->childIndex_ >= 0 && c->owner_ && c->owner_->compound_) {
    c->seenLayer_ = layer;
    Rigidbody* b = c->owner_;
    const Transform& bt = b->transform();
    Quat inv = glm::inverse(bt.rotation());
    auto* compound = b->compound_;
    // The child moved relative to its body, so only its place in the compound changes. The last
    // argument makes the compound recompute its local bounds.
    compound->updateChildTransform(c->childIndex_, bullet::Pose(inv * (p - bt.position()), inv * q), true);
  }
}

void PhysicsWorld::SyncBody(Rigidbody* b) {
  // Mass and kind are built into the Bullet body, so a change means a new one. BuildBody also
  // reads pose and layer, which leaves nothing more to sync.
  if (b->mass != b->builtMass_ || b->isKinematic != b->builtKinematic_) {
    BuildBody(b);
    return;
  }
  if (!b->object_) return;
  auto* rb = static_cast<btRigidBody*>(b->object_->object.get());
  int layer = b->gameObject()->layer();
  if (layer != b->seenLayer_) {
    b->seenLayer_ = layer;
    b->object_->layer = SafeLayer(layer);
    impl_->dynamics.refreshBroadphaseProxy(rb);
  }
  const Transform& t = b->transform();
  std::uint64_t v = t.version();
  // WriteBack records the version of its own writes, so only a move from elsewhere gets past this
  // line.
  if (v == b->seenVersion_) return;
  b->seenVersion_ = v;
  btTransform pose = bullet::Pose(t.position(), t.rotation());
  rb->setWorldTransform(pose);
  if (!b->isKinematic) {
    // Moved from outside: a teleport, keeping the velocity.
    rb->setInterpolationWorldTransform(pose);
    rb->activate(true);
  }
  // Kinematic bodies keep their interpolation pose, so Bullet derives their
  // velocity from the move and pushes dynamic bodies accordingly.
  impl_->dynamics.updateSingleAabb(rb);
  // Its children moved with it.
  for (Collider* c : b->children_) c->seenVersion_ = c->transform().version();
}

void PhysicsWorld::Sync() {
  ++syncs_;
  const TimeState& t = world_.time();
  lastSync_ = {t.frameCount, static_cast<int>(world_.phase()), t.fixedStepCount};
  // A changed layer matrix alters PairFilter's answers without any collider moving, so existing
  // pairs have to be judged again.
  if (seenMatrixVersion_ != LayerMatrixVersion()) {
    seenMatrixVersion_ = LayerMatrixVersion();
    RefreshFilters();
  }
  // Colliders destroyed while in the simulation (their OnDisable comes at
  // the end of the frame) stop taking part now.
  for (size_t i = 0; i < colliders_.size();) {
    Collider* c = colliders_[i];
    if (!c->IsAlive() || !c->gameObject()->activeInHierarchy()) {
      Remove(c);
      // Remove puts the last collider into slot i, so the index stays put to examine that one
      // next.
      continue;
    }
    ++i;
  }
  for (size_t i = 0; i < bodies_.size();) {
    Rigidbody* b = bodies_[i];
    if (!b->IsAlive() || !b->gameObject()->activeInHierarchy()) {
      Remove(b);
      continue;
    }
    ++i;
  }
  // Bodies go before colliders: SyncBody marks its children as seen, so children merely carried
  // along do not each update the compound.
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
  // Comes last because SyncCollider can itself mark the structure dirty.
  if (structureDirty_) AttachColliders();
}

void PhysicsWorld::SyncMoved() {
  // Once per frame phase: reading every transform for each query would cost
  // more than the queries themselves. Outside the frame loop (tools, tests)
  // cost does not matter, so everything is brought up to date every time.
  const TimeState& t = world_.time();
  SyncStamp now{t.frameCount, static_cast<int>(world_.phase()), t.fixedStepCount};
  bool idle = world_.phase() == FramePhase::Idle;
  if (!idle && !structureDirty_ && now == lastSync_) return;
  lastSync_ = now;
  if (idle || structureDirty_ || seenMatrixVersion_ != LayerMatrixVersion()) {
    Sync();
    return;
  }
  // This short pass looks only for moved transforms; a change of mass, layer or shape size without
  // a move waits for the next full Sync.
  for (Rigidbody* b : bodies_)
    if (b->transform().version() != b->seenVersion_) SyncBody(b);
  for (Collider* c : colliders_)
    if (c->transform().version() != c->seenVersion_) SyncCollider(c);
  if (structureDirty_) AttachColliders();
}

void PhysicsWorld::RefreshFilters() {
  auto& objects = impl_->dynamics.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) impl_->dynamics.refreshBroadphaseProxy(objects[i]);
}

// ---- stepping ------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0)) return;
  // The damping from ApplyBodySettings is computed for one step length, so a new length means
  // setting it again on every body.
  if (dt != lastDt_) {
    lastDt_ = dt;
    for (Rigidbody* b : bodies_) ApplyBodySettings(b);
  }
  Sync();
  for (Rigidbody* b : bodies_) {
    if (!b->object_) continue;
    auto* rb = static_cast<btRigidBody*>(b->object_->object.get());
    // Taken before the solver runs, because afterwards an impact has already changed the velocity;
    // CollectPairs uses this value for relativeVelocity, and SweepFastBodies uses the position as
    // the start of its path.
    b->stepStartVelocity_ = FromBt(rb->getLinearVelocity());
    b->stepStartPosition_ = FromBt(rb->getWorldTransform().getOrigin());
    if (!b->isKinematic && b->pendingForce_ != Vec3(0)) rb->applyCentralForce(ToBt(b->pendingForce_));
    // A force lasts one step. Clearing it for kinematic bodies too keeps it from piling up and
    // being released if they turn dynamic.
    b->pendingForce_ = Vec3(0);
  }
  // Zero substeps makes Bullet advance by exactly dt once, without collecting time of its own. The
  // sweep must come before WriteBack so that transforms receive the corrected pose.
  impl_->dynamics.stepSimulation(dt, 0, dt);
  SweepFastBodies();
  WriteBack();
  CollectPairs();
}

namespace {
struct SweepHit {
  const PhysicsObject* record;
  int index;
  btScalar fraction;
};

struct AllHitsSweep : btCollisionWorld::ConvexResultCallback {
  const Rigidbody* body;
  int layer;
  std::vector<SweepHit> hits;
  // Objects of the swept body itself are ignored, including the triggers it carries, or each sweep
  // would hit them at its start.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsObject* r = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return r && !r->inert && r->body != body && LayersCollide(layer, r->layer);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    const PhysicsObject* r = RecordOf(result.m_hitCollisionObject);
    // When a compound is hit, this field holds the child index that Resolve expects; -1 marks a
    // hit without shape details.
    int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    if (r) hits.push_back({r, index, result.m_hitFraction});
    return 1;  // keep looking: every trigger on the way counts
  }
};
}  // namespace

// Bodies that moved further in one step than their own size are swept along
// that motion: a solid one is put back where it first touched something
// solid, so the next step resolves the contact instead of leaving it behind,
// and triggers crossed on the way report their touch.
void PhysicsWorld::SweepFastBodies() {
  impl_->swept.clear();
  for (Rigidbody* b : bodies_) {
    if (!b->object_ || b->isKinematic) continue;
    auto* rb = static_cast<btRigidBody*>(b->object_->object.get());
    btVector3 from = ToBt(b->stepStartPosition_);
    btVector3 to = rb->getWorldTransform().getOrigin();
    btVector3 motion = to - from;
    std::vector<Collider*> carried;
    float smallest = -1;
    auto consider = [&](Collider* c) {
      Vec3 e = c->bounds().extents;
      float m = std::min(e.x, std::min(e.y, e.z));
      if (smallest < 0 || m < smallest) smallest = m;
    };
    for (Collider* c : b->children_) consider(c);
    if (motion.length2() > 0)
      for (Collider* c : colliders_)
        if (c->owner_ == b && c->object_) {
          carried.push_back(c);
          consider(c);
        }
    // The floor also replaces the starting value of -1 when the body has no colliders.
    smallest = std::max(smallest, 0.005f);
    if (b->children_.empty() && carried.empty()) continue;
    // With a smallest extent of 0.25, a step of 0.2 is left to the ordinary contacts and a step of
    // 0.6 is swept.
    if (motion.length() <= smallest) continue;

    btSphereShape probe(smallest * 0.9f);
    AllHitsSweep cb;
    cb.body = b;
    cb.layer = b->object_->layer;
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    impl_->dynamics.convexSweepTest(&probe, start, end, cb);
    if (cb.hits.empty()) continue;

    // A fraction of the path, where 1 means unhindered. Only a body with solid children is
    // stopped; one that carries nothing but separate colliders travels on.
    btScalar limit = 1;
    if (!b->children_.empty())
      for (const SweepHit& h : cb.hits)
        if (!h.record->trigger) limit = std::min(limit, h.fraction);
    if (limit < 1) {
      btScalar len = motion.length();
      // The extra 0.01 leaves a slight overlap for the next step to resolve. With a path of 2 and
      // a limit of 0.25 the body ends at 0.51; the cap keeps it from going beyond its real motion.
      btScalar at = std::min<btScalar>(len, limit * len + 0.01f);  // just touching
      btTransform pose = rb->getWorldTransform();
      pose.setOrigin(from + motion / len * at);
      rb->setWorldTransform(pose);
      rb->setInterpolationWorldTransform(pose);
      impl_->dynamics.updateSingleAabb(rb);
    }
    Collider* solidSelf = b->children_.empty() ? nullptr : b->children_[0];
    Collider* triggerSelf = nullptr;
    for (Collider* c : carried)
      if (c->isTrigger) triggerSelf = c;
    for (const SweepHit& h : cb.hits) {
      // After being stopped, the body never reached anything further along, so such hits are not
      // reported.
      if (h.fraction > limit) continue;
      Collider* other = h.record->Resolve(h.index);
      if (!other) continue;
      // The trigger is put first in the record, as CollectPairs does, and the body is represented
      // by its first solid child or, lacking one, by a trigger it carries.
      if (h.record->trigger && (solidSelf || triggerSelf))
        impl_->swept.push_back({other, solidSelf ? solidSelf : triggerSelf, true});
      else if (!h.record->trigger && triggerSelf)
        impl_->swept.push_back({triggerSelf, other, true});
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : bodies_) {
    if (!b->object_ || b->isKinematic) continue;
    auto* rb = static_cast<btRigidBody*>(b->object_->object.get());
    const btTransform& pose = rb->getWorldTransform();
    Transform& t = b->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), glm::normalize(bullet::FromBt(pose.getRotation())));
    // Without this, the next SyncBody would take the solver's own result for a teleport. Carried
    // standalone colliders are deliberately not marked, so SyncCollider moves their objects to the
    // new pose.
    b->seenVersion_ = t.version();
    for (Collider* c : b->children_) c->seenVersion_ = c->transform().version();
  }
}

// Compares the pairs touching now with those of the previous step and derives the events from the
// difference: new pairs enter, continuing triggers stay, and missing triggers exit.
void PhysicsWorld::CollectPairs() {
  struct Found {
    PairRecord pair;
    std::vector<ContactPoint> points;  // filled for new solid pairs, as seen from `a`
  };
  std::vector<Found> found;
  // Several contact points, or several manifolds, can belong to one pair. A box resting on four
  // points becomes one entry in found with four points, not four events.
  std::unordered_map<std::pair<Collider*, Collider*>, size_t, PairHash> index;

  btDispatcher& dispatcher = impl_->dispatcher;
  int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
    const PhysicsObject* ra = RecordOf(man->getBody0());
    const PhysicsObject* rb = RecordOf(man->getBody1());
    if (!ra || !rb) continue;
    for (int k = 0; k < man->getNumContacts(); ++k) {
      const btManifoldPoint& pt = man->getContactPoint(k);
      // Bullet also keeps points for shapes that are close but still apart; those beyond the slop
      // do not count as touching.
      if (pt.getDistance() > kTouchSlop) continue;
      Collider* ca = ra->Resolve(pt.m_index0);
      Collider* cb = rb->Resolve(pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      auto key = KeyOf(ca, cb);
      auto it = index.find(key);
      size_t slot;
      if (it == index.end()) {
        slot = found.size();
        index.emplace(key, slot);
        // The trigger's side hears of it first.
        if (rb->trigger && !ra->trigger)
          found.push_back({{cb, ca, true}, {}});
        else
          found.push_back({{ca, cb, ra->trigger || rb->trigger}, {}});
      } else {
        slot = it->second;
      }
      Found& f = found[slot];
      // Points are needed only for a CollisionEnter, so triggers and pairs known from the previous
      // step skip the work.
      if (f.pair.trigger || impl_->pairSet.count(key)) continue;
      ContactPoint cp;
      // Another manifold may list the same two colliders the other way round, so the normal is
      // turned to fit the order stored with the pair.
      bool sameOrder = f.pair.a == ca;
      cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 towards body 0.
      cp.normal = sameOrder ? FromBt(pt.m_normalWorldOnB) : -FromBt(pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      cp.thisCollider = f.pair.a;
      cp.otherCollider = f.pair.b;
      f.points.push_back(cp);
    }
  }

  for (const PairRecord& p : impl_->swept) {
    auto key = KeyOf(p.a, p.b);
    // A pair that Bullet also found is kept once, or the same touch would send two events.
    if (index.count(key)) continue;
    index.emplace(key, found.size());
    found.push_back({p, {}});
  }

  std::vector<PendingEvent> events;
  std::unordered_set<std::pair<Collider*, Collider*>, PairHash> nowSet;
  std::vector<PairRecord> now;
  now.reserve(found.size());
  for (Found& f : found) {
    auto key = KeyOf(f.pair.a, f.pair.b);
    nowSet.insert(key);
    now.push_back(f.pair);
    // pairSet still describes the previous step here, since the swap comes only after this loop.
    bool existed = impl_->pairSet.count(key) > 0;
    if (f.pair.trigger) {
      PendingEvent e{existed ? EventKind::TriggerStay : EventKind::TriggerEnter, f.pair.a, f.pair.b, {}, {}, {}, {}};
      e.ra = ReceiversOf(f.pair.a, f.pair.a->owner_);
      e.rb = ReceiversOf(f.pair.b, f.pair.b->owner_);
      events.push_back(std::move(e));
    } else if (!existed) {
      PendingEvent e{EventKind::CollisionEnter, f.pair.a, f.pair.b, {}, {}, {}, {}};
      e.ra = ReceiversOf(f.pair.a, f.pair.a->owner_);
      e.rb = ReceiversOf(f.pair.b, f.pair.b->owner_);
      auto describe = [](Collider* self, Collider* other, Collision& out) {
        out.collider = other;
        out.rigidbody = other->owner_;
        out.gameObject = other->gameObject();
        out.transform = &(other->owner_ ? other->owner_->transform() : other->transform());
        Vec3 mine = self->owner_ ? self->owner_->stepStartVelocity_ : Vec3(0);
        Vec3 theirs = other->owner_ ? other->owner_->stepStartVelocity_ : Vec3(0);
        // Velocity of the other side as seen from this one: moving at (5, 0, 0) into something
        // static gives (-5, 0, 0).
        out.relativeVelocity = theirs - mine;
      };
      describe(f.pair.a, f.pair.b, e.forA);
      describe(f.pair.b, f.pair.a, e.forB);
      e.forA.contacts = f.points;
      // The second side gets the same points seen from its own position, with the normal reversed
      // and the two colliders exchanged.
      for (ContactPoint cp : f.points) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
        e.forB.contacts.push_back(cp);
      }
      events.push_back(std::move(e));
    }
  }
  for (const PairRecord& p : impl_->pairs) {
    if (!p.trigger || nowSet.count(KeyOf(p.a, p.b))) continue;
    PendingEvent e{EventKind::TriggerExit, p.a, p.b, {}, {}, {}, {}};
    e.ra = ReceiversOf(p.a, p.a->owner_);
    e.rb = ReceiversOf(p.b, p.b->owner_);
    events.push_back(std::move(e));
  }
  // The new lists are put in place before dispatch, because a callback may reach Remove, which
  // must edit the current pairs and not ones about to be replaced.
  impl_->pairs.swap(now);
  impl_->pairSet.swap(nowSet);
  DispatchEvents(events);
}

}  // namespace eng
