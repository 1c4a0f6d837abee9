#pragma once
// The singleton rules of the game's managers.
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace eng {

// A manager kept across scene changes: the first copy claims `instance` and
// moves its object to the root as persistent; a later copy destroys its own
// object and does nothing else. Call from Awake; returns false for a copy
// that must stop there.
template <class T>
bool ClaimPersistentSingleton(T* self, Handle<T>& instance) {
  if (instance && instance.get() != self) {
    self->world().Destroy(self->gameObject());
    return false;
  }
  instance = self;
  self->world().DontDestroyOnLoad(self->gameObject());
  return true;
}

// A per-scene manager: the newest copy replaces the instance.
template <class T>
void ClaimSceneSingleton(T* self, Handle<T>& instance) {
  instance = self;
}

// A per-scene manager that only takes an empty instance.
template <class T>
bool ClaimSceneSingletonIfEmpty(T* self, Handle<T>& instance) {
  if (instance && instance.get() != self) return false;
  instance = self;
  return true;
}

}  // namespace eng
