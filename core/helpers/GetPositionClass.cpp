/*
 * Computes positions from a pivot, a dino or the tagged player, keeping no state of its own. Both
 * random overloads share DrawAround, which makes one draw and corrects its height; the
 * minimum-distance overload repeats it until a point is far enough. The type of the third argument
 * selects the overload, so pass a real bool or a float: an int or a double is ambiguous.
 */
#include "core/helpers/GetPositionClass.h"

#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

namespace {
eng::Vec3 DrawAround(eng::Vec3 pivot, float radius, bool raise) {
  float dz = 0;
  float dx = eng::Random::InsideUnitCircleX(dz);
  eng::Vec3 candidate(pivot.x + dx * radius, pivot.y, pivot.z + dz * radius);
  eng::NavMeshHit hit;
  // Only the height is taken from the hit; x and z stay as drawn. With a pivot at y 3 and mesh at
  // 2.5, the result is 3.5 raised, 2.5 snapped, or 3 without a hit.
  if (eng::NavMesh::SamplePosition(candidate, radius, hit)) candidate.y = hit.position.y + (raise ? 1.0f : 0.0f);
  return candidate;
}
}  // namespace

eng::Vec3 GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(eng::Vec3 pivotPosition, float radius,
                                                                   bool snapExactlyOnGround) {
  return DrawAround(pivotPosition, radius, !snapExactlyOnGround);
}

eng::Vec3 GetPositionClass::GetRandomSurroundPositionOnNavMeshArea(eng::Vec3 pivotPosition, float radius,
                                                                   float minimumDistance) {
  eng::Vec3 farthest = pivotPosition;
  // Starting below zero lets the first rejected draw replace the pivot.
  float farthestDistance = -1;
  for (int attempt = 0; attempt < kMaxMinimumDistanceAttempts; ++attempt) {
    eng::Vec3 candidate = DrawAround(pivotPosition, radius, true);
    // The distance includes height, so the 1 m lift counts: on flat ground level with the pivot,
    // radius 5 reaches about 5.1 at most, and a minimum of 8 uses up all the draws.
    float d = eng::Distance(pivotPosition, candidate);
    if (d >= minimumDistance) return candidate;
    if (d > farthestDistance) {
      farthest = candidate;
      farthestDistance = d;
    }
  }
  eng::Log::DebugWarning("STOP BROO INFINITE LOOP");
  return farthest;
}

eng::Vec3 GetPositionClass::GetCenterDinoPosition(const eng::GameObject* dino) {
  if (!dino) return eng::Vec3(0);
  eng::Vec3 position = dino->transform().position();
  if (const auto* box = dino->GetComponent<eng::BoxCollider>()) return position + box->center;
  return position + eng::Vec3(0, 1, 0);
}

eng::Vec3 GetPositionClass::GetPositionInFrontOfPlayer() {
  eng::GameObject* player = eng::GameObject::FindWithTag("Player");
  if (!player) return eng::Vec3(0);
  return player->transform().position() + 2.0f * player->transform().forward();
}
