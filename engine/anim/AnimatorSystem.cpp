/*
 * Keeps handles to animators and ticks the active ones through a callback registered with the
 * world. It also finds controllers and clips by id in the world's AssetDatabase, loading the
 * animators folder when an id is first missed. Both lookups share contentLoaded_, so that load is
 * tried at most once per system.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/runtime/Log.h"

namespace eng {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
  system_ = world_.AddSystem(Phase::PostUpdate, 10, "animators", [this] { Update(); });
}

// The callback captures this, so it must not outlive the object.
AnimatorSystem::~AnimatorSystem() { world_.RemoveSystem(system_); }

void AnimatorSystem::Add(Animator* a) {
  for (auto& h : animators_)
    if (h.get() == a) return;
  animators_.emplace_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  // Also drops handles whose animator is already gone.
  std::erase_if(animators_, [a](const Handle<Animator>& h) { return !h || h.get() == a; });
}

template <class T>
const T* AnimatorSystem::Find(const std::string& id, const char* what) {
  auto& db = world_.Service<AssetDatabase>();
  if (const T* found = db.Find<T>(id)) return found;
  if (!contentLoaded_) {
    // Set before loading, so a missing or broken folder is not tried again on every miss.
    contentLoaded_ = true;
    std::filesystem::path dir = Content::Path("animators");
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
      try {
        db.LoadDirectory(dir);
      } catch (const ContentError& e) {
        Log::Error(std::string("Animator content failed to load: ") + e.what());
      }
    }
    if (const T* found = db.Find<T>(id)) return found;
  }
  Log::Warning(std::string(what) + " '" + id + "' not found");
  return nullptr;
}

const AnimatorController* AnimatorSystem::FindController(const std::string& id) {
  return Find<AnimatorController>(id, "Animator controller");
}

const AnimationClip* AnimatorSystem::FindClip(const std::string& id) {
  return Find<AnimationClip>(id, "Animation clip");
}

void AnimatorSystem::Update() {
  float dt = world_.time().deltaTime;
  // A copy: animation events may create or destroy animators.
  std::vector<Handle<Animator>> list = animators_;
  // Each handle is resolved just before its tick, so an animator destroyed by an earlier one is
  // skipped. One added meanwhile waits for the next update.
  for (auto& h : list)
    if (Animator* a = h.get(); a && a->isActiveAndEnabled()) a->Tick(dt);
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
}

}  // namespace eng
