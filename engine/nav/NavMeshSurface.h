#pragma once
// Marks the ground a scene's nav mesh is built from (usually the terrain)
// and the agent size the mesh is made for. The mesh takes the MeshFilter
// meshes of every active object (or only of this object and its children),
// except objects that carry a NavMeshAgent, in the layers of `layerMask`.
// With several surfaces the first one's agent settings are used.
#include "engine/nav/NavMeshBuilder.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"

namespace eng {

class NavMeshSurface : public Component {
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
  bool collectChildrenOnly = false;
  int layerMask = -1;  // all layers

  NavBuildSettings Settings() const;
  // Rebuilds the world's nav mesh now (also callable from scene events).
  void BuildNavMesh();

  static void Reflect(FieldList<NavMeshSurface>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
