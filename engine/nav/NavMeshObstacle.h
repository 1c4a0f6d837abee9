#pragma once
// A box that agents walk around: its footprint, widened by the agent
// radius, is cut out of the nav mesh. Obstacles are baked into the mesh:
// enabling or disabling one rebuilds the mesh on next use, moving one does
// not (rebuild on request with NavMesh::Build()).
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

class NavMeshObstacle : public Component {
 public:
  Vec3 center{0, 0, 0};  // in the object's local space
  Vec3 size{1, 1, 1};

  static void Reflect(FieldList<NavMeshObstacle>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
