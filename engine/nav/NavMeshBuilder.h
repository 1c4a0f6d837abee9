#pragma once
// Turns walkable geometry into Detour nav mesh data with Recast. Pure: it
// knows nothing of the world, so tests and benchmarks can feed it directly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/MeshData.h"

namespace eng {

// How the walkable surface is measured: the agent the mesh is made for and
// the voxel grid it is sampled on (metres and degrees).
struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
};

// The settings with out-of-range values replaced by the nearest usable ones;
// each replacement adds a line to `warnings` when given.
NavBuildSettings SanitizeNavSettings(const NavBuildSettings& in, std::vector<std::string>* warnings = nullptr);

// World-space triangles plus boxes that carve holes into the walkable area.
class NavBuildInput {
 public:
  NavBuildSettings settings;

  // Adds a mesh placed by `localToWorld`; triangles with non-finite or
  // out-of-range corners are skipped.
  void AddMesh(const MeshData& mesh, const Mat4& localToWorld);
  // Adds a box (centre and size in the local space of `localToWorld`) whose
  // footprint, widened by the agent radius, is left unwalkable.
  void AddObstacleBox(const Mat4& localToWorld, Vec3 center, Vec3 size);

  const std::vector<float>& verts() const { return verts_; }
  const std::vector<int>& tris() const { return tris_; }
  int triangleCount() const { return static_cast<int>(tris_.size() / 3); }
  int obstacleCount() const { return static_cast<int>(obstacles_.size()); }

  // Changes whenever anything that affects the built mesh changes.
  std::uint64_t Hash() const;

  struct Obstacle {
    std::vector<float> footprint;  // convex hull on XZ, as (x, y, z) triples
    float minY = 0;
    float maxY = 0;
  };
  const std::vector<Obstacle>& obstacles() const { return obstacles_; }

 private:
  std::vector<float> verts_;
  std::vector<int> tris_;
  std::vector<Obstacle> obstacles_;
};

struct NavBuildResult {
  std::vector<unsigned char> data;  // Detour tile data, empty on failure or when nothing is walkable
  int polygons = 0;
  int gridWidth = 0;
  int gridHeight = 0;
  float cellSize = 0;  // as used (raised when the area is too big for the grid)
  std::string error;   // empty when the build went through
  std::vector<std::string> warnings;
  bool ok() const { return error.empty(); }
};

// The largest grid side the builder accepts before coarsening the cells.
inline constexpr int kMaxNavGridSide = 4096;

NavBuildResult BuildNavMeshData(const NavBuildInput& input);

}  // namespace eng
