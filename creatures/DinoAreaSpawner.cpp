/*
 * Draws a count, turns the weighted table into a shuffled ticket list and spawns one body per
 * ticket around the spawner. SpawnDino drives the rest: it keeps the tickets in spawnQueue, gives
 * the bodies their routes and records them in spawnedDino.
 */
#include "creatures/DinoAreaSpawner.h"

#include <utility>

#include "core/helpers/GetPositionClass.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSpawnClass.h"
#include "engine/nav/NavMesh.h"

void DinoAreaSpawner::SpawnDino() {
  int count = eng::Random::Range(eng::Mathf::RoundToInt(spawnAmount.x), eng::Mathf::RoundToInt(spawnAmount.y));
  if (count < 1) return;
  spawnQueue = GetRandomDinoQueue(count);
  eng::Vec3 pivot = transform().position();
  // The queue can be shorter than count: chances of 0.02 and 0.01 make three tickets, so a count
  // of 5 spawns at most three dinos.
  for (size_t i = 0; i < spawnQueue.size() && static_cast<int>(i) < count; ++i) {
    eng::Vec3 point = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(pivot, spawnRadius, false);
    DinoBase* body = DinoSpawnClass::SpawnDino(spawnQueue[i], point, false);
    if (!body) continue;
    if (DinoAI* ai = body->dinoAI.get()) ai->patrolPoints = GetPatrolPoints();
    spawnedDino.emplace_back(body->gameObject());
  }
}

std::vector<const DinoDataSO*> DinoAreaSpawner::GetRandomDinoQueue(int count) {
  std::vector<const DinoDataSO*> tickets;
  for (const DinoChanceSpawn& entry : dinoData) {
    // A chance of 0.25 gives 25 tickets, while 0.004 rounds to none and the species cannot appear.
    int n = eng::Mathf::RoundToInt(entry.chance * 100.0f);
    for (int i = 0; i < n; ++i) tickets.push_back(entry.dinoData.get());
  }
  ShuffleList(tickets);
  // Cutting after the shuffle makes the kept tickets a random draw without replacement.
  if (count >= 0 && static_cast<size_t>(count) < tickets.size()) tickets.resize(static_cast<size_t>(count));
  return tickets;
}

std::vector<const DinoDataSO*>& DinoAreaSpawner::ShuffleList(std::vector<const DinoDataSO*>& list) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    int k = eng::Random::Range(0, n);
    n -= 1;
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
  }
  return list;
}

// Rejected points are not retried, so a route may be shorter than kPatrolPointTries, or even
// empty.
std::vector<eng::Vec3> DinoAreaSpawner::GetPatrolPoints() const {
  std::vector<eng::Vec3> points;
  eng::Vec3 pivot = transform().position();
  for (int i = 0; i < kPatrolPointTries; ++i) {
    eng::Vec3 point = GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(pivot, spawnRadius, false);
    // A point with no walkable ground near it is no use as a waypoint.
    eng::NavMeshHit hit;
    if (!eng::NavMesh::SamplePosition(point, 2.0f, hit)) {
      eng::Log::DebugWarning("GA DAPET");
      continue;
    }
    points.push_back(point);
  }
  return points;
}
