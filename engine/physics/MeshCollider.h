#pragma once
// A static triangle mesh taken from the object's MeshFilter: terrain and
// props. It follows its transform but never joins a rigid body.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/runtime/MeshData.h"

class btTriangleIndexVertexArray;

namespace eng {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Uses this mesh instead of the MeshFilter's.
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  static void Reflect(FieldList<MeshCollider>& f);

 protected:
  btCollisionShape* CreateShape(Vec3 scale) override;
  ShapeKey Key(Vec3 scale) const override;
  void LocalBox(Vec3 scale, Vec3& min, Vec3& max) const override;
  bool CanJoinBody() const override { return false; }

 private:
  const MeshData* CurrentMesh() const;

  MeshPtr mesh_;
  MeshPtr usedMesh_;  // kept alive while the shape refers to its copy
  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
};

}  // namespace eng
