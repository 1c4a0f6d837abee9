#pragma once
// Base of every behaviour attached to a game object.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // Lifecycle, called by the world. Awake and OnEnable run at once when the
  // component becomes live; Start once before its first Update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, delivered in the fixed step by the physics layer.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // The registered type name (set when created through the registry or loader).
  const std::string& typeName() const { return typeName_; }
  void SetTypeName(std::string name) { typeName_ = std::move(name); }

  // Which of Update, FixedUpdate and LateUpdate the component's own type
  // overrides: the frame loop calls only those, so the many components that
  // never act per frame (parts of models, colliders) cost it nothing.
  enum FrameCallback : unsigned char { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kEveryFrameCallback = 7 };
  unsigned char frameCallbacks() const { return frameCallbacks_; }
  // Called where the component is made with its concrete type known; one
  // made otherwise is called for all three.
  template <class T>
  void NoteConcreteType();

 private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyCalled_ = false;
  int routineCount_ = 0;
  unsigned char frameCallbacks_ = kEveryFrameCallback;
};

namespace detail {
// True when T takes the callback unchanged from Component. An override that
// cannot be named from here (a private one) counts as an override.
template <class T>
constexpr bool kKeepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
constexpr bool kKeepsFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T>
constexpr bool kKeepsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
}  // namespace detail

template <class T>
void Component::NoteConcreteType() {
  static_assert(std::is_base_of_v<Component, T>);
  frameCallbacks_ = static_cast<unsigned char>((detail::kKeepsUpdate<T> ? 0 : kUpdate) |
                                               (detail::kKeepsFixedUpdate<T> ? 0 : kFixedUpdate) |
                                               (detail::kKeepsLateUpdate<T> ? 0 : kLateUpdate));
}

}  // namespace eng
