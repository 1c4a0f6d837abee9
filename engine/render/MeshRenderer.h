#pragma once
// Draws the MeshFilter mesh of its object with one material.
#include "engine/render/Material.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/MeshData.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  Material material;
  bool castShadows = true;

  // The mesh to draw (the MeshFilter's), or null.
  const MeshPtr& mesh();
  // A bounding sphere of the mesh in local space; cached per mesh.
  void LocalBounds(Vec3& centre, float& radius);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(FieldList<MeshRenderer>& f);

 private:
  Handle<MeshFilter> filter_;
  const MeshData* boundsOf_ = nullptr;
  Vec3 centre_{0};
  float radius_ = 0;
};

}  // namespace eng
