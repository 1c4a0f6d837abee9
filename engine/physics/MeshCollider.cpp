/*
 * Feeds a triangle mesh to Bullet, from an explicitly set mesh or else the object's MeshFilter.
 * CreateShape copies the scaled vertices and the indices into members that the Bullet shape then
 * reads in place. Those members must stay untouched until the shape is deleted.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace eng {

MeshCollider::MeshCollider() = default;
// Defined here because the unique_ptr member needs the complete Bullet type, which the header only
// declares.
MeshCollider::~MeshCollider() = default;

void MeshCollider::Reflect(FieldList<MeshCollider>& f) { f.Inherit<Collider>(); }

const MeshData* MeshCollider::CurrentMesh() const {
  if (mesh_) return mesh_.get();
  if (auto* filter = gameObject()->GetComponent<MeshFilter>()) return filter->mesh().get();
  return nullptr;
}

btCollisionShape* MeshCollider::CreateShape(Vec3 scale) {
  // The previous shape (if any) was deleted by the world before this call,
  // so the arrays it read can go.
  arrays_.reset();
  // Same order of choice as CurrentMesh, but holding a reference. While it is held, no new mesh
  // can reuse the address stored in the key.
  usedMesh_.reset();
  if (mesh_) {
    usedMesh_ = mesh_;
  } else if (auto* filter = gameObject()->GetComponent<MeshFilter>()) {
    usedMesh_ = filter->mesh();
  }
  const MeshData* mesh = usedMesh_.get();
  if (!mesh || mesh->triangleCount() == 0) {
    Log::Warning("MeshCollider on '" + gameObject()->name() + "' has no mesh to collide with");
    return nullptr;
  }
  // Bullet looks vertices up by these indices without a range check, so one bad index rejects the
  // whole mesh.
  for (std::uint32_t i : mesh->indices)
    if (i >= mesh->positions.size()) {
      Log::Warning("MeshCollider on '" + gameObject()->name() + "' has a mesh with a bad triangle index");
      return nullptr;
    }
  vertices_.clear();
  vertices_.reserve(mesh->positions.size() * 3);
  for (Vec3 p : mesh->positions) {
    // The scale is baked into the copy, which is why it is part of the key.
    Vec3 s = p * scale;
    vertices_.insert(vertices_.end(), {s.x, s.y, s.z});
  }
  indices_.assign(mesh->indices.begin(), mesh->indices.begin() + mesh->triangleCount() * 3);
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->triangleCount());
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(mesh->positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
  part.m_vertexStride = 3 * sizeof(float);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  arrays_ = std::make_unique<btTriangleIndexVertexArray>();
  arrays_->addIndexedMesh(part, PHY_INTEGER);
  return new btBvhTriangleMeshShape(arrays_.get(), true);
}

ShapeKey MeshCollider::Key(Vec3 scale) const {
  ShapeKey k;
  k.values[0] = scale.x;
  k.values[1] = scale.y;
  k.values[2] = scale.z;
  k.source = CurrentMesh();
  return k;
}

void MeshCollider::LocalBox(Vec3 scale, Vec3& min, Vec3& max) const {
  min = max = Vec3(0);
  const MeshData* mesh = CurrentMesh();
  if (!mesh) return;
  Vec3 a, b;
  mesh->Bounds(a, b);
  a *= scale;
  b *= scale;
  // A negative scale swaps the corners: -1..2 at scale -2 becomes 2 and -4, reordered to -4..2.
  min = glm::min(a, b);
  max = glm::max(a, b);
}

}  // namespace eng
