#pragma once
// Points on the navigation mesh around a pivot, the centre of a dino, and
// the point in front of the player.
#include "engine/runtime/Runtime.h"

class GetPositionClass {
 public:
  static constexpr int kMaxMinimumDistanceAttempts = 100;

  // A random point within `radius` of the pivot, at the height of the nav
  // mesh found there (1 m above it unless snapExactlyOnGround); the drawn
  // point unchanged when no mesh is near.
  static eng::Vec3 GetRandomSurroundPositionOnNavMeshArea(eng::Vec3 pivotPosition, float radius,
                                                          bool snapExactlyOnGround);
  // As above (1 m above the mesh) but at least minimumDistance from the
  // pivot. Gives up after 100 draws and returns the farthest one.
  static eng::Vec3 GetRandomSurroundPositionOnNavMeshArea(eng::Vec3 pivotPosition, float radius, float minimumDistance);
  // The dino's position plus its body box's centre offset, else 1 m above it.
  static eng::Vec3 GetCenterDinoPosition(const eng::GameObject* dino);
  static float DistanceOf(eng::Vec3 positionA, eng::Vec3 positionB) { return eng::Distance(positionA, positionB); }
  // 2 m in front of the object tagged "Player" (the origin when there is none).
  static eng::Vec3 GetPositionInFrontOfPlayer();
};
