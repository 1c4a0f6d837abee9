#pragma once
// Advances the world's animators in the PostUpdate phase (after tweens) and
// finds controllers by id, loading content/animators the first time one is
// asked for.
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/runtime/World.h"

namespace eng {

class Animator;

class AnimatorSystem : public WorldService {
 public:
  explicit AnimatorSystem(World& world);
  ~AnimatorSystem() override;

  void Add(Animator* a);
  void Remove(Animator* a);
  // Null (after logging why) when there is no such controller or clip.
  const AnimatorController* FindController(const std::string& id);
  const AnimationClip* FindClip(const std::string& id);
  void Update();

 private:
  template <class T>
  const T* Find(const std::string& id, const char* what);

  World& world_;
  World::SystemId system_ = 0;
  std::vector<Handle<Animator>> animators_;
  bool contentLoaded_ = false;
};

}  // namespace eng
