#pragma once
// Scatters pickups on the navigation mesh around itself, drawn from a
// weighted table.
#include <vector>

#include "core/data/ItemData.h"
#include "engine/runtime/Runtime.h"

class ObjectPickup;

struct ItemChanceSpawn {
  eng::AssetRef<ItemData> dinoData;  // the item, despite the name
  float chance = 0;                  // a weight: round(chance x 100) tickets
  static void Reflect(eng::FieldList<ItemChanceSpawn>& f) {
    f.Field("dinoData", &ItemChanceSpawn::dinoData).Field("chance", &ItemChanceSpawn::chance);
  }
};

class PickableAreaSpawner : public eng::Component {
 public:
  bool spawnOnStart = true;
  float spawnRadius = 5;
  eng::Vec2 spawnAmount{1, 5};
  std::vector<ItemChanceSpawn> itemData;
  std::vector<const ItemData*> spawnQueue;
  std::vector<eng::Handle<eng::GameObject>> spawnedItem;

  void SpawnItem();
  std::vector<ObjectPickup*> SpawnItem(int getAmount);
  ObjectPickup* SpawnItemSingle();
  std::vector<const ItemData*> GetRandomItemQueue(int count) const;
  static void ShuffleList(std::vector<const ItemData*>& list);

  void Start() override;
  static void Reflect(eng::FieldList<PickableAreaSpawner>& f);

 private:
  ObjectPickup* SpawnAt(const ItemData* item);
};
