/*
 * Counts time service ticks and refills the area whenever the interval is reached, plus once
 * shortly after the start if asked to. Each path ends in Spawn, which checks the quest, forgets
 * vanished pickups and fills the free places.
 */
#include "quests/SpawnItemInterval.h"

#include "core/time/TimeManager.h"
#include "player/ObjectPickup.h"
#include "player/PickableAreaSpawner.h"
#include "quests/QuestClass.h"

void SpawnItemInterval::Reflect(eng::FieldList<SpawnItemInterval>& f) {
  f.Field("questMustCompleted", &SpawnItemInterval::questMustCompleted)
      .Field("spawnOnStart", &SpawnItemInterval::spawnOnStart)
      .Field("spawnInterval", &SpawnItemInterval::spawnInterval)
      .Field("maxItemActive", &SpawnItemInterval::maxItemActive)
      .Field("spawners", &SpawnItemInterval::spawners)
      .Callable("Spawn", &SpawnItemInterval::Spawn)
      .Callable("CleanUpSpawnedObjects", &SpawnItemInterval::CleanUpSpawnedObjects);
}

void SpawnItemInterval::Start() {
  timeManager = TimeManager::Instance.get();
  if (TimeManager* t = timeManager.get()) {
    t->OnTimeChange.Subscribe([this] { OnTick(); }, this);
    subscribed_ = true;
  }
  StartCoroutine(SpawnOnStartSoon());
}

void SpawnItemInterval::OnDestroy() {
  // The subscribed callback holds a bare this, so it has to be removed before the component goes
  // away.
  if (!subscribed_) return;
  if (TimeManager* t = timeManager.get()) t->OnTimeChange.UnsubscribeOwner(this);
}

eng::Routine SpawnItemInterval::SpawnOnStartSoon() {
  co_await eng::WaitForSeconds{kStartDelaySeconds};
  if (spawnOnStart) Spawn();
}

void SpawnItemInterval::OnTick() {
  timeElapsed += 1;
  if (spawnInterval <= timeElapsed) {
    // Reset whether or not Spawn gets past its quest check, so a quest completed just after a
    // refused attempt waits a full interval.
    timeElapsed = 0;
    Spawn();
  }
}

void SpawnItemInterval::CleanUpList(std::vector<eng::Handle<ObjectPickup>>& list) {
  // Runs from the back, so an erase shifts only entries already looked at.
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void SpawnItemInterval::Spawn() {
  if (!QuestClass::IsQuestAlreadyCompleted(questMustCompleted.get())) return;
  CleanUpList(spawnedObjects);
  if (spawners.empty()) return;
  // A negative maximum becomes 0; cast directly, it would turn into a huge limit.
  const size_t limit = maxItemActive > 0 ? static_cast<size_t>(maxItemActive) : 0;
  // Round the spawners from the first until the area is full; a spawner
  // that is gone still takes its turn, so the loop always ends.
  for (size_t turn = 0; spawnedObjects.size() < limit; ++turn) {
    PickableAreaSpawner* spawner = spawners[turn % spawners.size()].get();
    spawnedObjects.emplace_back(spawner ? spawner->SpawnItemSingle() : nullptr);
  }
}
