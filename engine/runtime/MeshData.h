#pragma once
// Triangle meshes on the CPU, shared by rendering, physics (mesh colliders)
// and navigation (walkable geometry). Positions are in the owner's local space.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"

namespace eng {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise from outside

  size_t triangleCount() const { return indices.size() / 3; }
  void RecalculateNormals();
  // Axis-aligned bounds; both zero for an empty mesh.
  void Bounds(Vec3& min, Vec3& max) const;
};

using MeshPtr = std::shared_ptr<const MeshData>;

namespace Primitives {
MeshPtr Box(Vec3 size = Vec3(1));                           // centred on the origin
MeshPtr Plane(Vec2 size = Vec2(10), int subdivisions = 1);  // XZ plane, facing +Y
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
MeshPtr Cylinder(float radius = 0.5f, float height = 1, int segments = 16);  // along Y, centred
MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 16);   // total height along Y
// A height field on the XZ plane: `heights` has (cells+1)^2 samples, row by
// row along +Z; the mesh spans [-size/2, size/2] in X and Z.
MeshPtr HeightField(const std::vector<float>& heights, int cells, float size);
// The primitive named in content: "box", "plane", "sphere", "cylinder", "capsule".
MeshPtr ByName(const std::string& name);
}  // namespace Primitives

// The mesh of an object: a primitive by name, a terrain height field, or one
// set from code. Renderers draw it, mesh colliders and nav mesh builds read it.
class MeshFilter : public Component {
 public:
  std::string primitive;  // "box", "sphere", ... or empty
  // Terrain: a gentle procedural height field when terrainSize > 0.
  float terrainSize = 0;
  int terrainCells = 64;
  float terrainHeight = 0;  // amplitude of the hills, in metres
  int terrainSeed = 1;

  const MeshPtr& mesh();
  void SetMesh(MeshPtr m) { mesh_ = std::move(m); }
  // Terrain height at a world XZ point (for placing objects on the ground).
  float TerrainHeightAt(float x, float z) const;

  static void Reflect(FieldList<MeshFilter>& f);

 private:
  MeshPtr mesh_;
};

}  // namespace eng
