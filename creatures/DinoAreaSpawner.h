#pragma once
// Places wild dinos once, when the scene starts: a drawn number of them,
// species from a weighted table, each at a random point of the nav mesh
// around the spawner with its own random patrol route.
#include <vector>

#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"

class DinoAreaSpawner : public eng::Component {
 public:
  // Points tried for each dino's patrol route.
  static constexpr int kPatrolPointTries = 20;

  struct DinoChanceSpawn {
    eng::AssetRef<DinoDataSO> dinoData;
    float chance = 0;  // each 0.01 is one ticket

    static void Reflect(eng::FieldList<DinoChanceSpawn>& f) {
      f.Field("dinoData", &DinoChanceSpawn::dinoData).Field("chance", &DinoChanceSpawn::chance);
    }
  };

  float spawnRadius = 5;
  eng::Vec2 spawnAmount{1, 5};
  std::vector<DinoChanceSpawn> dinoData;
  std::vector<const DinoDataSO*> spawnQueue;
  std::vector<eng::Handle<eng::GameObject>> spawnedDino;

  void Start() override { SpawnDino(); }
  void SpawnDino();
  std::vector<const DinoDataSO*> GetRandomDinoQueue(int count);
  std::vector<eng::Vec3> GetPatrolPoints() const;
  static std::vector<const DinoDataSO*>& ShuffleList(std::vector<const DinoDataSO*>& list);

  static void Reflect(eng::FieldList<DinoAreaSpawner>& f) {
    f.Field("spawnRadius", &DinoAreaSpawner::spawnRadius)
        .Field("spawnAmount", &DinoAreaSpawner::spawnAmount)
        .Field("dinoData", &DinoAreaSpawner::dinoData)
        .Callable("SpawnDino", &DinoAreaSpawner::SpawnDino);
  }
};
