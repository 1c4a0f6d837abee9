/*
 * Owns an object's components and answers typed lookups over them, on the object itself, down its
 * children or up its parents. Both ways of adding a component end in Attach, which takes ownership
 * and tells the world, while callers get a plain pointer. Lookups skip components that are no
 * longer alive. The Component templates come last because they need the complete GameObject type.
 */
#pragma once
// A named object in the world with a transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Transform.h"

namespace eng {

class World;

class GameObject : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) {
    tag_ = std::move(t);
    ++tagChanges_;
  }
  // Counts tag changes on every object, so lookups by tag know when to look again.
  static unsigned tagChanges() { return tagChanges_; }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  // False for a dead object even if the cached flag is still true.
  bool activeInHierarchy() const { return activeInHierarchy_ && IsAlive(); }
  void SetActive(bool active);

  // Kept across scene loads (set on the root object).
  bool persistent() const { return persistent_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // Done before Attach, so the type is already noted when the world hears of the component.
    raw->template NoteConcreteType<T>();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component made elsewhere (the loader uses it).
  Component* AddComponentInstance(std::unique_ptr<Component> c) {
    // Only the base type is known here, so no concrete type is noted. The pointer must not be
    // null, since Attach dereferences it.
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    // The cast lets T be a base class or interface as well; the first live match in list order
    // wins.
    for (auto& c : components_)
      if (c->IsAlive())
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->IsAlive())
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object hides its whole subtree, itself included, unless includeInactive is set.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object, then climbs to the root without looking at active state.
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The current world's first live object with that name / tag, or null.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshActiveInHierarchy(bool runCallbacks);
  // Goes depth first, parent before children, adding to one shared vector. If A has children B and
  // C, and B has child D, the order is A, B, D, C; with B inactive and includeInactive false it is
  // A, C.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached from activeSelf_ and the parent's cached value. True fits a new object, which is active
  // and has no parent yet.
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyQueued_ = false;
  // Declared before components_, so it is destroyed after them.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // One counter for all worlds. It rises even when a tag is set to the same text, and it can wrap,
  // so compare for a difference, not for greater.
  static inline unsigned tagChanges_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng
