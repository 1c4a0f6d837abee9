/*
 * Builds CPU triangle meshes and supplies each MeshFilter with the one it needs. The round shapes
 * turn a side profile around Y through Lathe, the box is assembled from separate quads, and the
 * plane is a flat height field that gets stretched. MeshFilter::mesh builds on first request and
 * keeps the result, while TerrainHeightAt evaluates the same hill formula directly, so ground
 * queries agree with the terrain's vertices without needing a mesh. Both must keep using Hills
 * with the same local coordinates and fields.
 */
#include "engine/runtime/MeshData.h"

#include <cmath>

namespace eng {

// Sums the unnormalised face normals at each vertex and then scales the sums to length 1. A cross
// product is as long as twice the triangle's area, so large faces weigh more. Vertices shared by
// several faces come out smooth, and a hard edge needs duplicated vertices. Indices must be below
// positions.size(); one or two left over at the end are ignored.
void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    Vec3 n = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  for (auto& n : normals) {
    float l = glm::length(n);
    // A vertex with no face, or with zero-area faces only, has a zero sum; dividing by it would
    // give NaN, so it points up instead.
    n = l > 0 ? n / l : Vec3(0, 1, 0);
  }
}

void MeshData::Bounds(Vec3& mn, Vec3& mx) const {
  if (positions.empty()) {
    mn = mx = Vec3(0);
    return;
  }
  // Starting from a real vertex matters: starting from zero would pull the origin into the box of
  // a mesh that lies wholly between 3 and 5.
  mn = mx = positions[0];
  for (const Vec3& p : positions) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
}

namespace Primitives {
namespace {

// Corners go counter-clockwise seen from the side n points to, and the quad is split along a-c.
// Each call adds its own four vertices, which keeps box edges hard.
void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // Taken before the vertices are appended: the second quad of a box has base 4 and uses indices
  // 4, 5, 6 and 4, 6, 7.
  auto base = static_cast<std::uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uvs.insert(m.uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around Y from a profile of (radius, y) points.
MeshPtr Lathe(const std::vector<Vec2>& profile, int segments) {
  auto m = std::make_shared<MeshData>();
  int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    // The last column repeats the position of the first so that u can run on to 1 instead of
    // jumping back to 0 at the seam.
    for (int s = 0; s <= segments; ++s) {
      float a = static_cast<float>(s) / segments * 2 * Mathf::PI;
      m->positions.push_back(Vec3(std::cos(a) * profile[r].x, profile[r].y, -std::sin(a) * profile[r].x));
      m->uvs.push_back(Vec2(static_cast<float>(s) / segments, static_cast<float>(r) / (rows - 1)));
    }
  }
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      // Each row holds segments + 1 vertices. This winding faces outward only if the profile runs
      // from bottom to top, as all callers here pass it.
      std::uint32_t i0 = r * (segments + 1) + s, i1 = i0 + 1, i2 = i0 + segments + 1, i3 = i2 + 1;
      m->indices.insert(m->indices.end(), {i0, i1, i3, i0, i3, i2});
    }
  m->RecalculateNormals();
  return m;
}

}  // namespace

MeshPtr Box(Vec3 size) {
  auto m = std::make_shared<MeshData>();
  Vec3 h = size * 0.5f;
  Quad(*m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
  Quad(*m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
  Quad(*m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
  Quad(*m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
  Quad(*m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
  Quad(*m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
  return m;
}

MeshPtr Plane(Vec2 size, int subdivisions) {
  int n = std::max(1, subdivisions);
  std::vector<float> flat((n + 1) * (n + 1), 0.0f);
  // A size of 1 gives coordinates from -0.5 to 0.5, so multiplying by a size of 10 spans -5 to 5.
  // Casting away const is allowed because the mesh was created non-const and nobody else holds it
  // yet.
  auto m = std::const_pointer_cast<MeshData>(HeightField(flat, n, 1.0f));
  for (auto& p : m->positions) p = Vec3(p.x * size.x, 0, p.z * size.y);
  return m;
}

MeshPtr Sphere(float radius, int segments, int rings) {
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    // Latitude goes from -90 to 90 degrees; with 12 rings that is 13 rows, 15 degrees apart, and
    // row 6 is the equator at full radius.
    float a = -Mathf::PI / 2 + Mathf::PI * r / rings;
    profile.push_back(Vec2(std::cos(a) * radius, std::sin(a) * radius));
  }
  return Lathe(profile, segments);
}

MeshPtr Cylinder(float radius, float height, int segments) {
  float h = height / 2;
  // The rim points are listed twice so that caps and wall have separate vertices and the edge
  // stays sharp. The bands between the twin rows have no area and add nothing to the normals.
  return Lathe({{0, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}}, segments);
}

MeshPtr Capsule(float radius, float height, int segments) {
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5, so the caps reach y =
  // -1 and 1. A height below twice the radius leaves a sphere.
  float body = std::max(0.0f, height / 2 - radius);
  std::vector<Vec2> profile;
  const int cap = 6;
  for (int r = 0; r <= cap; ++r) {
    float a = -Mathf::PI / 2 + (Mathf::PI / 2) * r / cap;
    profile.push_back(Vec2(std::cos(a) * radius, std::sin(a) * radius - body));
  }
  for (int r = 0; r <= cap; ++r) {
    float a = (Mathf::PI / 2) * r / cap;
    profile.push_back(Vec2(std::cos(a) * radius, std::sin(a) * radius + body));
  }
  return Lathe(profile, segments);
}

MeshPtr HeightField(const std::vector<float>& heights, int cells, float size) {
  auto m = std::make_shared<MeshData>();
  int n = std::max(1, cells);
  float step = size / n;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      size_t i = static_cast<size_t>(z) * (n + 1) + x;
      float y = i < heights.size() ? heights[i] : 0.0f;
      m->positions.push_back(Vec3(-size / 2 + x * step, y, -size / 2 + z * step));
      m->uvs.push_back(Vec2(static_cast<float>(x) / n, static_cast<float>(z) / n));
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // With n = 2, the cell at x = 1, z = 1 has corners 4, 5, 7 and 8.
      std::uint32_t i0 = z * (n + 1) + x, i1 = i0 + 1, i2 = i0 + n + 1, i3 = i2 + 1;
      // Counter-clockwise seen from above (+Y).
      m->indices.insert(m->indices.end(), {i0, i2, i1, i1, i2, i3});
    }
  m->RecalculateNormals();
  return m;
}

MeshPtr ByName(const std::string& name) {
  if (name == "box" || name == "cube") return Box();
  if (name == "plane") return Plane(Vec2(10), 1);
  if (name == "sphere") return Sphere();
  if (name == "cylinder") return Cylinder();
  if (name == "capsule") return Capsule();
  return nullptr;
}

}  // namespace Primitives

namespace {
// Smooth rolling hills from a few sine waves; deterministic per seed.
float Hills(float x, float z, float amplitude, int seed) {
  float s = static_cast<float>(seed) * 1.37f;
  float h = std::sin(x * 0.045f + s) * std::cos(z * 0.038f - s * 0.5f) + 0.5f * std::sin((x + z) * 0.09f + s * 2.1f);
  // The waves add up to at most 1 + 0.5, so dividing by 1.5 keeps the height within plus or minus
  // amplitude.
  return h * amplitude / 1.5f;
}
}  // namespace

float MeshFilter::TerrainHeightAt(float x, float z) const {
  if (terrainSize <= 0) return 0;
  Vec3 local = gameObject() ? gameObject()->transform().InverseTransformPoint(Vec3(x, 0, z)) : Vec3(x, 0, z);
  float h = Hills(local.x, local.z, terrainHeight, terrainSeed);
  return gameObject() ? gameObject()->transform().TransformPoint(Vec3(local.x, h, local.z)).y : h;
}

// Terrain wins over a primitive name, and a mesh given to SetMesh wins over both. Changing the
// fields after the first build has no effect until SetMesh(nullptr) empties the cache. An unknown
// primitive name yields a null pointer.
const MeshPtr& MeshFilter::mesh() {
  if (!mesh_) {
    if (terrainSize > 0) {
      int n = std::max(1, terrainCells);
      std::vector<float> h((n + 1) * (n + 1));
      float step = terrainSize / n;
      for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
          h[z * (n + 1) + x] = Hills(-terrainSize / 2 + x * step, -terrainSize / 2 + z * step, terrainHeight, terrainSeed);
      mesh_ = Primitives::HeightField(h, n, terrainSize);
    } else if (!primitive.empty()) {
      mesh_ = Primitives::ByName(primitive);
    }
  }
  return mesh_;
}

void MeshFilter::Reflect(FieldList<MeshFilter>& f) {
  f.Field("primitive", &MeshFilter::primitive)
      .Field("terrainSize", &MeshFilter::terrainSize)
      .Field("terrainCells", &MeshFilter::terrainCells)
      .Field("terrainHeight", &MeshFilter::terrainHeight)
      .Field("terrainSeed", &MeshFilter::terrainSeed);
}

}  // namespace eng
