/*
 * Builds a shuffled queue of items from a weighted table and instantiates them as pickups at
 * random points around the spawner. The public spawn methods all go through GetRandomItemQueue and
 * then SpawnAt, and each call replaces spawnQueue. They differ in who keeps the result: the
 * version without an amount records objects in spawnedItem, while the others hand the pickups to
 * the caller.
 */
#include "player/PickableAreaSpawner.h"

#include <cmath>

#include "core/helpers/GetPositionClass.h"
#include "player/ObjectPickup.h"

void PickableAreaSpawner::Reflect(eng::FieldList<PickableAreaSpawner>& f) {
  f.Field("spawnOnStart", &PickableAreaSpawner::spawnOnStart)
      .Field("spawnRadius", &PickableAreaSpawner::spawnRadius)
      .Field("spawnAmount", &PickableAreaSpawner::spawnAmount)
      .Field("itemData", &PickableAreaSpawner::itemData);
}

void PickableAreaSpawner::Start() {
  if (spawnOnStart) SpawnItem();
}

std::vector<const ItemData*> PickableAreaSpawner::GetRandomItemQueue(int count) const {
  std::vector<const ItemData*> tickets;
  for (const ItemChanceSpawn& entry : itemData) {
    // A chance of 0.25 gives 25 tickets and 0.001 gives none. Tickets are drawn without being put
    // back, so an item can't appear more often than it has tickets.
    const int n = static_cast<int>(std::nearbyint(entry.chance * 100.0f));
    for (int i = 0; i < n; ++i) tickets.push_back(entry.dinoData.get());
  }
  ShuffleList(tickets);
  // With fewer tickets than count the queue stays short, so callers must check its size. A
  // negative count ends as an empty queue.
  if (static_cast<int>(tickets.size()) > count) tickets.resize(static_cast<size_t>(std::max(count, 0)));
  return tickets;
}

void PickableAreaSpawner::ShuffleList(std::vector<const ItemData*>& list) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    // Fisher-Yates shuffle: picks one of the n slots not yet settled and swaps it into the last of
    // them. It relies on Range excluding its upper bound, as index n would lie outside that part.
    const int k = eng::Random::Range(0, n);
    --n;
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
  }
}

ObjectPickup* PickableAreaSpawner::SpawnAt(const ItemData* item) {
  if (!item || item->Object.empty()) return nullptr;
  const eng::Vec3 at =
      GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(transform().position(), spawnRadius, false);
  eng::GameObject* go = eng::Instantiate(item->Object, at, eng::Quat(1, 0, 0, 0), &transform());
  ObjectPickup* pickup = go ? go->GetComponent<ObjectPickup>() : nullptr;
  // An object without an ObjectPickup could not be collected as one, so it is removed again.
  if (!pickup && go) eng::Destroy(go);
  return pickup;
}

void PickableAreaSpawner::SpawnItem() {
  // Both ends are rounded up before the draw: {1.2, 3.5} asks for Range(2, 4).
  const int count =
      eng::Random::Range(static_cast<int>(std::ceil(spawnAmount.x)), static_cast<int>(std::ceil(spawnAmount.y)));
  spawnQueue = GetRandomItemQueue(count);
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(spawnQueue.size())) continue;
    if (ObjectPickup* p = SpawnAt(spawnQueue[static_cast<size_t>(i)])) spawnedItem.emplace_back(p->gameObject());
  }
}

std::vector<ObjectPickup*> PickableAreaSpawner::SpawnItem(int getAmount) {
  std::vector<ObjectPickup*> out;
  spawnQueue = GetRandomItemQueue(getAmount);
  for (int i = 0; i < getAmount && i < static_cast<int>(spawnQueue.size()); ++i)
    if (ObjectPickup* p = SpawnAt(spawnQueue[static_cast<size_t>(i)])) out.push_back(p);
  return out;
}

ObjectPickup* PickableAreaSpawner::SpawnItemSingle() {
  spawnQueue = GetRandomItemQueue(1);
  return spawnQueue.empty() ? nullptr : SpawnAt(spawnQueue[0]);
}
