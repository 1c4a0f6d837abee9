#pragma once
// The tweens of one world, advanced in the PostUpdate phase.
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/tween/Tween.h"

namespace eng {

struct TweenCore {
  std::function<void()> start;       // reads the start value
  std::function<void(float)> apply;  // writes the value at an eased progress
  std::function<float()> distance;   // for speed-based tweens
  std::function<void()> onComplete;
  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool speedBased = false;
  int plays = 1;
  LoopType loopType = LoopType::Restart;
  const Object* target = nullptr;
  std::shared_ptr<LifeFlag> targetLife;
  double elapsed = 0;
  int heldUntilFrame = -1;  // made during this frame: starts counting after it
  bool started = false;
  bool dead = false;
};

class TweenRunner : public WorldService {
 public:
  explicit TweenRunner(World& world);
  ~TweenRunner() override;
  static TweenRunner& Get() { return World::Current().Service<TweenRunner>(); }

  void Add(const std::shared_ptr<TweenCore>& core);
  int KillTarget(const Object* target);
  int activeCount() const;
  void Update();

 private:
  // Advances one tween; false once it is finished.
  bool Advance(TweenCore& c);

  World& world_;
  World::SystemId system_ = 0;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  bool updating_ = false;
  std::vector<std::shared_ptr<TweenCore>> added_;  // made while updating
};

}  // namespace eng
