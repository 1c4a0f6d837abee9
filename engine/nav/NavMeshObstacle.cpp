/*
 * Reports to NavMeshWorld whenever an obstacle is switched on or off.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavMeshWorld.h"

namespace eng {

void NavMeshObstacle::OnEnable() { NavMeshWorld::Of(world()).MarkDirty(); }

void NavMeshObstacle::OnDisable() {
  // With no NavMeshWorld there is no mesh to mark.
  if (auto* nav = world().FindService<NavMeshWorld>()) nav->MarkDirty();
}

void NavMeshObstacle::Reflect(FieldList<NavMeshObstacle>& f) {
  f.Field("center", &NavMeshObstacle::center).Field("size", &NavMeshObstacle::size);
}

}  // namespace eng
