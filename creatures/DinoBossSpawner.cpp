/*
 * SpawnBoss makes an enemy-team dino through DinoSpawnClass, then gives it the patrol points and
 * boss flag, or returns null if spawning failed.
 */
#include "creatures/DinoBossSpawner.h"

#include "creatures/DinoBase.h"
#include "creatures/DinoSpawnClass.h"

std::vector<eng::Vec3> DinoBossSpawner::GetPatrolPoint() const {
  std::vector<eng::Vec3> points;
  // Empty or expired waypoint handles are skipped, so the patrol route may be shorter than
  // wayPoints.
  for (const auto& w : wayPoints)
    if (const eng::GameObject* go = w.get()) points.push_back(go->transform().position());
  return points;
}

DinoBase* DinoBossSpawner::SpawnBoss(const DinoDataSO* data) {
  const eng::GameObject* at = bossSpawnPosition.get();
  DinoBase* boss = DinoSpawnClass::SpawnDino(data, at ? at->transform().position() : transform().position(), false);
  if (!boss) return nullptr;
  boss->SetWayPoints(GetPatrolPoint());
  boss->SetAsBoss();
  return boss;
}
