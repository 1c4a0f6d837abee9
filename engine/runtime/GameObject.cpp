/*
 * Keeps each object's effective active state in step with its own flag and its parent's, and tells
 * the world which components to switch on or off. SetActive and OnParentChanged both go through
 * RefreshActiveInHierarchy, which then walks down the children. Component's methods forward to its
 * object and that object's world, so a component must be attached before they are used.
 */
#include "engine/runtime/GameObject.h"

#include "engine/runtime/World.h"

namespace eng {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The back pointer and the list entry are set before the world is told, so the world can already
  // reach the object through the component.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  world_->OnComponentAttached(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(true);
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(true); }

void GameObject::RefreshActiveInHierarchy(bool runCallbacks) {
  Transform* p = transform_.parent();
  // Under an inactive parent this is false whatever activeSelf_ says, so a child's SetActive only
  // stores its flag and the return below skips the whole subtree.
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Stored before the callbacks and the children's refresh, because both read it.
  activeInHierarchy_ = now;
  if (runCallbacks && !world_->constructing()) {
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->IsAlive()) continue;
      if (now) {
        world_->ActivateComponent(c);
      } else {
        world_->DeactivateComponent(c);
        world_->StopRoutinesOf(c);
      }
    }
  }
  // Copied because a callback may have this list changed during the walk.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* child : kids) child->gameObject()->RefreshActiveInHierarchy(runCallbacks);
}

GameObject* GameObject::Find(const std::string& name) { return World::Current().Find(name); }
GameObject* GameObject::FindWithTag(const std::string& tag) { return World::Current().FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  return World::Current().FindGameObjectsWithTag(tag);
}

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept even when the world isn't told, so isActiveAndEnabled is right once the
  // object becomes active.
  if (!IsAlive() || !gameObject_->activeInHierarchy() || gameObject_->world().constructing()) return;
  if (enabled)
    gameObject_->world().ActivateComponent(this);
  else
    gameObject_->world().DeactivateComponent(this);
}

bool Component::isActiveAndEnabled() const { return IsAlive() && enabled_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine routine) { return world().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle handle) { world().StopRoutine(handle); }
void Component::StopAllCoroutines() { world().StopRoutinesOf(this); }

}  // namespace eng
