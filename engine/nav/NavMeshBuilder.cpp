/*
 * Collects triangles and obstacle boxes in world space, then runs them through Recast and packs
 * the result for Detour. The build goes from a voxel height field to open space, regions,
 * outlines, polygons and height detail, each stage reading what earlier ones made. A failing stage
 * sets the error and returns at once. Data is filled only at the very end, so an early return
 * leaves it empty, with or without an error.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace eng {

namespace {

// Geometry farther out than this is treated as broken input rather than
// built into a grid that cannot fit in memory.
constexpr float kMaxCoordinate = 100000.0f;

bool Usable(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) < kMaxCoordinate &&
         std::fabs(v.y) < kMaxCoordinate && std::fabs(v.z) < kMaxCoordinate;
}

// FNV-1a, carried on through h, so a run of calls hashes like one long buffer and their order
// matters.
void HashBytes(std::uint64_t& h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

// Convex hull of points on XZ (monotone chain), counter-clockwise.
std::vector<Vec2> Hull(std::vector<Vec2> pts) {
  // The chain needs points sorted by x, then y; equal points end up side by side.
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> h(pts.size() * 2);
  size_t k = 0;
  // Builds the lower chain. Popping on a cross product of zero as well drops duplicates and points
  // along an edge, so an upright box's eight corners, which share four XZ positions, give a hull
  // of four.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // Walks back for the upper chain; t stops the pops from eating into the finished lower chain.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  // The walk ends on the point it began with, so the last entry is dropped.
  h.resize(k - 1);
  return h;
}

// Owns the Recast objects, so each early return in the build frees whatever exists by then; the
// free functions accept null.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

float AtLeast(float v, float lo, const char* name, std::vector<std::string>* warnings) {
  // NaN and infinity fail this test too and become the lower bound.
  if (std::isfinite(v) && v >= lo) return v;
  if (warnings)
    warnings->push_back(std::string("nav mesh setting ") + name + " out of range; using " + std::to_string(lo));
  return lo;
}

}  // namespace

NavBuildSettings SanitizeNavSettings(const NavBuildSettings& in, std::vector<std::string>* warnings) {
  NavBuildSettings s;
  s.cellSize = AtLeast(in.cellSize, 0.05f, "cellSize", warnings);
  s.cellHeight = AtLeast(in.cellHeight, 0.02f, "cellHeight", warnings);
  s.agentRadius = AtLeast(in.agentRadius, 0.0f, "agentRadius", warnings);
  // Uses the cell height already corrected above, so that must come first. A cell height of 0.1
  // gives a minimum of 0.3, three voxels of headroom.
  s.agentHeight = AtLeast(in.agentHeight, s.cellHeight * 3, "agentHeight", warnings);
  s.agentMaxClimb = AtLeast(in.agentMaxClimb, 0.0f, "agentMaxClimb", warnings);
  s.agentMaxSlope = AtLeast(in.agentMaxSlope, 0.0f, "agentMaxSlope", warnings);
  if (s.agentMaxSlope > 89.0f) {
    if (warnings) warnings->push_back("nav mesh setting agentMaxSlope out of range; using 89");
    s.agentMaxSlope = 89.0f;
  }
  return s;
}

void NavBuildInput::AddMesh(const MeshData& mesh, const Mat4& localToWorld) {
  // Meshes share one vertex array, so this mesh's indices start after those already stored.
  const auto base = static_cast<int>(verts_.size() / 3);
  // Maps mesh vertices to stored ones, with -1 for those left out. If the second of three is
  // unusable and base is 10, the map reads 10, -1, 11.
  std::vector<int> remap(mesh.positions.size(), -1);
  int next = base;
  // A mirrored placement flips the winding; keep faces pointing the way the mesh meant.
  const bool mirrored = glm::determinant(localToWorld) < 0;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec3 w = Vec3(localToWorld * Vec4(mesh.positions[i], 1.0f));
    if (!Usable(w)) continue;
    remap[i] = next++;
    verts_.insert(verts_.end(), {w.x, w.y, w.z});
  }
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // The range test must come before remap is indexed below.
    if (a >= remap.size() || b >= remap.size() || c >= remap.size()) continue;
    if (remap[a] < 0 || remap[b] < 0 || remap[c] < 0) continue;
    if (mirrored)
      tris_.insert(tris_.end(), {remap[a], remap[c], remap[b]});
    else
      tris_.insert(tris_.end(), {remap[a], remap[b], remap[c]});
  }
}

void NavBuildInput::AddObstacleBox(const Mat4& localToWorld, Vec3 center, Vec3 size) {
  // A negative size counts as its absolute value.
  Vec3 h = glm::abs(size) * 0.5f;
  std::vector<Vec2> pts;
  Obstacle o;
  // Starts the range inside out, so the first corner sets both ends.
  o.minY = kMaxCoordinate;
  o.maxY = -kMaxCoordinate;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: i = 5 is binary 101, giving +x, -y, +z.
    Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    Vec3 w = Vec3(localToWorld * Vec4(local, 1.0f));
    // One unusable corner drops the whole box.
    if (!Usable(w)) return;
    pts.push_back(Vec2(w.x, w.z));
    o.minY = std::min(o.minY, w.y);
    o.maxY = std::max(o.maxY, w.y);
  }
  std::vector<Vec2> hull = Hull(pts);
  if (hull.size() < 3) return;  // a flat sliver carves nothing
  // The footprint is the box's shadow on XZ. A tilted box therefore blocks that whole outline from
  // its lowest corner to its highest.
  for (Vec2 p : hull) o.footprint.insert(o.footprint.end(), {p.x, o.minY, p.y});
  obstacles_.push_back(std::move(o));
}

std::uint64_t NavBuildInput::Hash() const {
  std::uint64_t h = 14695981039346656037ull;
  // Hashes the raw bytes, which works because the settings are plain floats with no padding; a new
  // field must keep it so.
  HashBytes(h, &settings, sizeof settings);
  size_t n = verts_.size();
  // Hashing the lengths keeps the vertex and triangle arrays apart, so bytes moving from one to
  // the other change the hash.
  HashBytes(h, &n, sizeof n);
  HashBytes(h, verts_.data(), verts_.size() * sizeof(float));
  n = tris_.size();
  HashBytes(h, &n, sizeof n);
  HashBytes(h, tris_.data(), tris_.size() * sizeof(int));
  for (const Obstacle& o : obstacles_) {
    HashBytes(h, o.footprint.data(), o.footprint.size() * sizeof(float));
    HashBytes(h, &o.minY, sizeof o.minY);
    HashBytes(h, &o.maxY, sizeof o.maxY);
  }
  return h;
}

NavBuildResult BuildNavMeshData(const NavBuildInput& input) {
  NavBuildResult result;
  const NavBuildSettings s = SanitizeNavSettings(input.settings, &result.warnings);
  const int nv = static_cast<int>(input.verts().size() / 3);
  const int nt = input.triangleCount();
  if (nv == 0 || nt == 0) return result;  // nothing to walk on: no mesh, no error

  float bmin[3], bmax[3];
  rcCalcBounds(input.verts().data(), nv, bmin, bmax);
  // Room above the highest surface so its spans are not clipped away.
  bmax[1] += s.agentHeight;

  float cs = s.cellSize;
  int w = 0, h = 0;
  rcCalcGridSize(bmin, bmax, cs, &w, &h);
  // Scales the cell by the overshoot plus one percent, which leaves room for rounding. A side of
  // 8192 cells at 0.25 m becomes 0.505 m cells and about 4055 of them.
  if (w > kMaxNavGridSide || h > kMaxNavGridSide) {
    cs *= static_cast<float>(std::max(w, h)) / kMaxNavGridSide * 1.01f;
    rcCalcGridSize(bmin, bmax, cs, &w, &h);
    result.warnings.push_back("nav mesh area too large for its cell size; cells raised to " + std::to_string(cs) +
                              " m");
  }
  result.gridWidth = w;
  result.gridHeight = h;
  result.cellSize = cs;
  const float ch = s.cellHeight;
  // Height and radius round up and climb rounds down, so the grid never allows more than the
  // settings do. A radius of 0.5 on 0.3 m cells takes 2 cells, and a climb of 0.45 on 0.1 m voxels
  // takes 4.
  const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
  const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  const int maxEdgeLen = static_cast<int>(12.0f / cs);
  const float maxSimplificationError = 1.3f;
  // Region areas count cells, so they grow with the cell size: at 0.25 m, 64 cells are 4 square
  // metres and 400 are 25.
  const int minRegionArea = 8 * 8;
  const int mergeRegionArea = 20 * 20;
  const float detailSampleDist = cs * 6;
  const float detailSampleMaxError = ch;
  const int vertsPerPoly = 6;

  rcContext ctx(false);
  RecastParts parts;
  parts.solid = rcAllocHeightfield();
  if (!parts.solid || !rcCreateHeightfield(&ctx, *parts.solid, w, h, bmin, bmax, cs, ch)) {
    result.error = "could not allocate the nav mesh height field";
    return result;
  }
  // Zero means unwalkable, and the marking call only raises triangles within the slope limit.
  // Steep ones are still rasterized, so they stand as solid walls.
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, input.verts().data(), nv, input.tris().data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, input.verts().data(), nv, input.tris().data(), areas.data(), nt, *parts.solid,
                            walkableClimb)) {
    result.error = "could not rasterize the nav mesh geometry";
    return result;
  }
  // This filter makes some spans walkable again, so it must run before the ledge filter or it
  // would undo that one's work.
  rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *parts.solid);

  parts.chf = rcAllocCompactHeightfield();
  if (!parts.chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *parts.solid, *parts.chf)) {
    result.error = "could not build the compact height field";
    return result;
  }
  // The voxels are no longer needed, so they go early to lower peak memory. The pointer is cleared
  // so the destructor does not free them twice.
  rcFreeHeightField(parts.solid);
  parts.solid = nullptr;

  // Obstacles are cut out before erosion, so erosion keeps agents a radius away from them too.
  for (const auto& o : input.obstacles())
    rcMarkConvexPolyArea(&ctx, o.footprint.data(), static_cast<int>(o.footprint.size() / 3), o.minY - s.agentMaxClimb,
                         o.maxY, RC_NULL_AREA, *parts.chf);
  // Watershed regions cost more than the alternatives but give the evenly
  // shaped polygons the crowd paths best on, and a build runs once per scene.
  if (!rcErodeWalkableArea(&ctx, walkableRadius, *parts.chf) || !rcBuildDistanceField(&ctx, *parts.chf) ||
      !rcBuildRegions(&ctx, *parts.chf, 0, minRegionArea, mergeRegionArea)) {
    result.error = "could not partition the walkable area";
    return result;
  }
  parts.cset = rcAllocContourSet();
  if (!parts.cset ||
      !rcBuildContours(&ctx, *parts.chf, maxSimplificationError, maxEdgeLen, *parts.cset, RC_CONTOUR_TESS_WALL_EDGES)) {
    result.error = "could not trace the walkable area's outlines";
    return result;
  }
  parts.pmesh = rcAllocPolyMesh();
  if (!parts.pmesh || !rcBuildPolyMesh(&ctx, *parts.cset, vertsPerPoly, *parts.pmesh)) {
    result.error = "could not build the nav mesh polygons";
    return result;
  }
  parts.dmesh = rcAllocPolyMeshDetail();
  if (!parts.dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *parts.pmesh, *parts.chf, detailSampleDist, detailSampleMaxError, *parts.dmesh)) {
    result.error = "could not build the nav mesh height detail";
    return result;
  }
  // Recast puts the walkable surface on top of its voxels, up to a cell
  // height above the real ground (a whole cell on flat ground at the
  // bottom of the bounds); lower it by a cell so agents stand on the ground.
  for (int i = 0; i < parts.dmesh->nverts; ++i) parts.dmesh->verts[i * 3 + 1] -= ch;
  rcPolyMesh& pm = *parts.pmesh;
  if (pm.npolys == 0) return result;  // everything was too steep, too low or carved away
  // Detour's 16-bit indices cannot go this far and packing would fail; testing here gives an error
  // that tells the user what to change.
  if (pm.nverts >= 0xffff) {
    result.error = "nav mesh has too many vertices; raise the cell size";
    return result;
  }

  // Detour's query filter passes over polygons with no flag set, so walkable ones need a nonzero
  // value.
  std::vector<unsigned short> flags(pm.npolys, 0);
  for (int i = 0; i < pm.npolys; ++i)
    if (pm.areas[i] == RC_WALKABLE_AREA) flags[i] = 1;

  dtNavMeshCreateParams params;
  // Zeroed fields tell Detour there are no off-mesh links and place the single tile at 0, 0.
  std::memset(&params, 0, sizeof params);
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = flags.data();
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = parts.dmesh->meshes;
  params.detailVerts = parts.dmesh->verts;
  params.detailVertsCount = parts.dmesh->nverts;
  params.detailTris = parts.dmesh->tris;
  params.detailTriCount = parts.dmesh->ntris;
  // These three are in metres, unlike the voxel counts Recast was given.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  // Polygon vertices are stored as cell steps from bmin, so lowering the bounds moves them down
  // with the detail vertices lowered above.
  params.bmin[1] -= ch;
  params.bmax[1] -= ch;
  params.cs = cs;
  params.ch = ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    result.error = "could not pack the nav mesh data";
    return result;
  }
  // The buffer belongs to Detour's allocator, so it is copied out and released with dtFree.
  result.data.assign(data, data + size);
  dtFree(data);
  result.polygons = pm.npolys;
  return result;
}

}  // namespace eng
