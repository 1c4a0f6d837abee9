/*
 * Connects a surface component to its world's NavMeshWorld. Enabling or disabling a surface just
 * marks the mesh stale, so several toggles in a row cost one later build, while BuildNavMesh()
 * builds at once. Settings() hands the builder a copy of the agent and cell fields.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavMeshWorld.h"

namespace eng {

NavBuildSettings NavMeshSurface::Settings() const {
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlope = agentMaxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  return s;
}

void NavMeshSurface::BuildNavMesh() { NavMeshWorld::Of(world()).Build(); }

void NavMeshSurface::OnEnable() { NavMeshWorld::Of(world()).MarkDirty(); }

void NavMeshSurface::OnDisable() {
  // Looks the service up and accepts its absence: with no NavMeshWorld there is no mesh to mark.
  if (auto* nav = world().FindService<NavMeshWorld>()) nav->MarkDirty();
}

void NavMeshSurface::Reflect(FieldList<NavMeshSurface>& f) {
  f.Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
      .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
      .Field("cellSize", &NavMeshSurface::cellSize)
      .Field("cellHeight", &NavMeshSurface::cellHeight)
      .Field("collectChildrenOnly", &NavMeshSurface::collectChildrenOnly)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Callable("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

}  // namespace eng
