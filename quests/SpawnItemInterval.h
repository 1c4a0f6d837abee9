#pragma once
// Keeps a few pickups alive in an area once a quest is done: every
// `spawnInterval` ticks of the time service it tops the area up to
// `maxItemActive`, taking one pickup from each spawner in turn.
#include <vector>

#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class ObjectPickup;
class PickableAreaSpawner;
class TimeManager;

class SpawnItemInterval : public eng::Component {
 public:
  static constexpr float kStartDelaySeconds = 2.0f;

  eng::Handle<TimeManager> timeManager;  // taken on the first frame
  eng::AssetRef<QuestDataSO> questMustCompleted;
  bool spawnOnStart = false;
  float spawnInterval = 60;
  int maxItemActive = 3;
  std::vector<eng::Handle<PickableAreaSpawner>> spawners;
  float timeElapsed = 0;
  // Pickups spawned and not yet known to be gone (a failed spawn leaves an
  // empty entry that the next clean-up removes).
  std::vector<eng::Handle<ObjectPickup>> spawnedObjects;

  void Spawn();
  void CleanUpSpawnedObjects() { CleanUpList(spawnedObjects); }
  static void CleanUpList(std::vector<eng::Handle<ObjectPickup>>& list);

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<SpawnItemInterval>& f);

 private:
  void OnTick();
  eng::Routine SpawnOnStartSoon();
  bool subscribed_ = false;
};
