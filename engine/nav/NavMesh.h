#pragma once
// The current world's navigation mesh, as game code asks about it: the
// nearest walkable point to a position, and rebuilding after the scene
// changed. The mesh itself is built from the scene's NavMeshSurface objects
// when first needed after a scene load (see NavMeshWorld).
#include <limits>
#include <string>

#include "engine/runtime/Math.h"

namespace eng {

struct NavMeshHit {
  Vec3 position{0};
  float distance = std::numeric_limits<float>::infinity();
  bool hit = false;
};

// What the last build made, for logs, tools and benchmarks.
struct NavMeshBuildReport {
  bool hasMesh = false;
  bool fromCache = false;
  bool fromBake = false;   // read from the scene's bake, no Recast work
  bool staleBake = false;  // the scene's bake did not fit and was built over
  int polygons = 0;
  int triangles = 0;  // input triangles gathered from the scene
  int obstacles = 0;
  double milliseconds = 0;  // gathering and building, measured on the real clock
  std::string error;        // empty when the build went through
};

class NavMesh {
 public:
  // The nearest point of the mesh within `maxDistance` (a sphere) of
  // `point`. False, with hit.hit false, when there is none or no mesh.
  static bool SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit);
  // Rebuilds from the current scene now; true when a mesh came out.
  static bool Build();
  static bool HasMesh();
  static const NavMeshBuildReport& LastBuild();
};

}  // namespace eng
