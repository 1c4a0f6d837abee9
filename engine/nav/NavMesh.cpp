/*
 * Forwards each static call to the NavMeshWorld of whichever world is current at that moment;
 * nothing is cached here, so answers follow a change of world.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshWorld.h"

namespace eng {

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) {
  return NavMeshWorld::Of(World::Current()).SamplePosition(point, maxDistance, hit);
}
bool NavMesh::Build() { return NavMeshWorld::Of(World::Current()).Build().hasMesh; }
bool NavMesh::HasMesh() { return NavMeshWorld::Of(World::Current()).EnsureBuilt(); }
const NavMeshBuildReport& NavMesh::LastBuild() { return NavMeshWorld::Of(World::Current()).lastBuild(); }

}  // namespace eng
