#pragma once
// Base of everything that lives in the world and can be destroyed: game
// objects and components. Destroying flips the shared life flag at once, so
// every Handle reads empty; the memory itself stays valid until the end of
// the frame.
#include <memory>
#include <string>

namespace eng {

struct LifeFlag {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeFlag>()) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<LifeFlag>& life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeFlag> life_;
};

// A weak reference to an Object-derived T. Reads as empty once the target is
// destroyed. Copy freely; it never keeps anything alive.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) { Reset(p); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) {
    Reset(other.get());
  }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    life_ = p ? static_cast<const Object*>(p)->life() : nullptr;
  }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // True for a handle that pointed at something now destroyed.
  bool WasDestroyed() const { return life_ && !life_->alive; }

  template <class U>
  bool operator==(const Handle<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeFlag> life_;
};

}  // namespace eng
