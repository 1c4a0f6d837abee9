/*
 * The caller chooses the species through SpawnBoss, while the place and route are handles set on
 * the component; without bossSpawnPosition the boss appears at the spawner's own position.
 */
#pragma once
// Spawns a boss at a fixed point with authored waypoints.
#include <vector>

#include "core/data/DinoDataSO.h"
#include "engine/runtime/Runtime.h"

class DinoBase;

class DinoBossSpawner : public eng::Component {
 public:
  eng::Handle<eng::GameObject> bossSpawnPosition;
  std::vector<eng::Handle<eng::GameObject>> wayPoints;

  std::vector<eng::Vec3> GetPatrolPoint() const;
  DinoBase* SpawnBoss(const DinoDataSO* data);

  static void Reflect(eng::FieldList<DinoBossSpawner>& f) {
    f.Field("bossSpawnPosition", &DinoBossSpawner::bossSpawnPosition).Field("wayPoints", &DinoBossSpawner::wayPoints);
  }
};
