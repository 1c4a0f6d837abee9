#pragma once
// Re-ticks a behaviour tree whenever a quest is taken, progresses on a
// dialogue start or completes, and whenever the player levels up.
#include "engine/dialogue/BehaviourTree.h"
#include "engine/runtime/Runtime.h"

class BehaviourTreeManager : public eng::Component {
 public:
  eng::Handle<eng::Component> playerProgressionManager;
  eng::Handle<eng::BehaviourTreeOwner> behaviourTree;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<BehaviourTreeManager>& f) {
    f.Field("behaviourTree", &BehaviourTreeManager::behaviourTree);
  }

 private:
  void Refresh();
  eng::Subscription levelUp_ = 0;
};
