#pragma once
// Raises a scene event at random intervals of the one-second tick, once the
// player's level and a completed quest allow it (the villain raids hang on it).
#include <vector>

#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class TimeManager;

class TimeIntervalEvent : public eng::Component {
 public:
  eng::Handle<TimeManager> timeManager;
  eng::AssetRef<QuestDataSO> questCompletedRequirement;
  int playerLevelRequirement = 0;
  bool runOnStart = false;
  eng::Vec2 runIntervalRandomRange{30, 60};
  float timeElapsed = 0;
  float runIntervalInSeconds = 0;
  std::vector<eng::Handle<eng::GameObject>> spawnedObjects;
  eng::SceneEvent OnTimePassed;

  void DoEvent();
  // The next tick fires the event.
  void CallNow() { timeElapsed = runIntervalInSeconds - 1; }
  void ResetTimeElapsed() { timeElapsed = 0; }
  void RandomizeTimeInterval();

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<TimeIntervalEvent>& f);

 private:
  void OnTick();
  eng::Routine RunOnStartSoon();
  bool subscribed_ = false;
};
