/*
 * Hands out shared meshes together with the scale that stretches each one to the requested size.
 * The meshes live in function statics, made on first use and kept until the process ends. Callers
 * share them, so editing one in place would change every shape that uses it.
 */
#include "engine/render/ShapeMeshes.h"

#include <cmath>
#include <map>

namespace eng::ShapeMeshes {

namespace {
// Each facet has six vertices of its own, three for the side and three for the base, so the rim
// can carry two different normals.
MeshPtr MakeCone(int segments) {
  auto m = std::make_shared<MeshData>();
  const float r = 0.5f;
  // With radius 0.5 and height 1 this is about 26.6 degrees above the horizontal.
  const float slope = std::atan2(r, 1.0f);  // outward tilt of the side normals
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
    float am = (a0 + a1) / 2;
    Vec3 b0(std::sin(a0) * r, -0.5f, std::cos(a0) * r), b1(std::sin(a1) * r, -0.5f, std::cos(a1) * r);
    auto base = static_cast<std::uint32_t>(m->positions.size());
    // Side: the tip gets the normal of the facet's middle, so shading stays smooth.
    Vec3 n0 = glm::normalize(Vec3(std::sin(a0) * std::cos(slope), std::sin(slope), std::cos(a0) * std::cos(slope)));
    Vec3 n1 = glm::normalize(Vec3(std::sin(a1) * std::cos(slope), std::sin(slope), std::cos(a1) * std::cos(slope)));
    Vec3 nm = glm::normalize(Vec3(std::sin(am) * std::cos(slope), std::sin(slope), std::cos(am) * std::cos(slope)));
    m->positions.insert(m->positions.end(), {b0, b1, Vec3(0, 0.5f, 0)});
    m->normals.insert(m->normals.end(), {n0, n1, nm});
    m->uvs.insert(m->uvs.end(), {Vec2(float(i) / segments, 0), Vec2(float(i + 1) / segments, 0), Vec2(0.5f, 1)});
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
    // Base, facing down.
    base = static_cast<std::uint32_t>(m->positions.size());
    // b1 comes before b0 here, the reverse of the side, so that the triangle winds to face down.
    m->positions.insert(m->positions.end(), {b1, b0, Vec3(0, -0.5f, 0)});
    m->normals.insert(m->normals.end(), 3, Vec3(0, -1, 0));
    m->uvs.insert(m->uvs.end(), 3, Vec2(0.5f));
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
  }
  return m;
}
}  // namespace

MeshPtr UnitCone() {
  static MeshPtr cone = MakeCone(16);
  return cone;
}

MeshPtr For(ShapeKind kind, Vec3 size, Vec3& scaleOut) {
  static MeshPtr box = Primitives::Box(Vec3(1));
  static MeshPtr sphere = Primitives::Sphere(0.5f, 16, 12);
  static MeshPtr cylinder = Primitives::Cylinder(0.5f, 1, 16);
  static std::map<int, MeshPtr> capsules;
  scaleOut = size;
  switch (kind) {
    case ShapeKind::Box:
      return box;
    case ShapeKind::Sphere:
      return sphere;
    case ShapeKind::Cylinder:
      return cylinder;
    case ShapeKind::Cone:
      return UnitCone();
    case ShapeKind::Capsule: {
      // A capsule of width 1 and length `ratio`, scaled by the width: the ends stay round.
      float width = std::max(size.x, size.z);
      float ratio = std::max(1.0f, size.y / width);
      int key = static_cast<int>(std::lround(ratio * 4));  // quarter steps of length
      auto& m = capsules[key];
      if (!m) m = Primitives::Capsule(0.5f, key / 4.0f, 16);
      // Dividing by the rounded ratio keeps the full height exact. Size (1, 1.3, 1) gives key 5
      // and a mesh 1.25 long, so y is scaled by 1.04.
      scaleOut = Vec3(size.x, size.y / (key / 4.0f), size.z);
      return m;
    }
  }
  return box;
}

}  // namespace eng::ShapeMeshes
