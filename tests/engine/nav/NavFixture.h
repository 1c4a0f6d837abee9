#pragma once
// A 60 m square ground with a 20 m long, 1 m thick, 2 m high wall across the
// middle (along Z at x = 0), built into the current world's nav mesh.
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/runtime/Runtime.h"

namespace navtest {

inline constexpr float kWallHalfLength = 10.0f;
inline constexpr float kWallHalfThickness = 0.5f;

inline eng::GameObject* MakeGround(eng::World& w, float size = 60) {
  eng::GameObject* ground = w.CreateGameObject("Ground");
  ground->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Plane(eng::Vec2(size), 4));
  ground->AddComponent<eng::NavMeshSurface>();
  return ground;
}

inline eng::GameObject* MakeWall(eng::World& w) {
  eng::GameObject* wall = w.CreateGameObject("Wall");
  wall->transform().SetPosition(eng::Vec3(0, 1, 0));
  eng::Vec3 size(2 * kWallHalfThickness, 2, 2 * kWallHalfLength);
  wall->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box(size));
  wall->AddComponent<eng::NavMeshObstacle>()->size = size;
  return wall;
}

inline bool InsideWall(eng::Vec3 p) { return std::fabs(p.x) < kWallHalfThickness && std::fabs(p.z) < kWallHalfLength; }

}  // namespace navtest
