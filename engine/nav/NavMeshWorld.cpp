/*
 * Builds the walkable mesh from scene geometry and moves the crowd on it. A scene load just sets a
 * dirty flag; the work waits until a query or a step with agents reaches EnsureBuilt. Build
 * gathers the input and decides whether a saved bake fits, BuildFrom picks cached, baked or fresh
 * data, and Install swaps mesh, query and crowd as one set. BuildFrom then raises meshChanged and
 * notifies the live agents, whose crowd slots Install has voided. A step runs the agents'
 * BeforeStep, the crowd update, then AfterStep.
 */
#include "engine/nav/NavMeshWorld.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/MeshData.h"
#include "engine/runtime/Scene.h"

namespace eng {

namespace {

constexpr int kQueryNodes = 4096;

// Keeps the nearest point, inside the box, of every polygon a box query
// touches. Detour clamps the box to the mesh bounds first, so a box wholly
// below or beside the mesh still reports polygons; the box test drops them.
class NearestQuery : public dtPolyQuery {
 public:
  // Keeps the two pointers, not copies, so both arrays must outlive the query.
  NearestQuery(const dtNavMeshQuery& q, const float* center, const float* extents)
      : query_(q), center_(center), extents_(extents) {}
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
      bool inside = true;
      // The small tolerance keeps points that rounding puts just past the box face.
      for (int k = 0; k < 3; ++k) inside = inside && std::fabs(closest[k] - center_[k]) <= extents_[k] + 1e-4f;
      if (!inside) continue;
      float d = dtVdistSqr(closest, center_);
      if (d < bestDistSqr) {
        bestDistSqr = d;
        best = refs[i];
        dtVcopy(bestPoint, closest);
      }
    }
  }
  dtPolyRef best = 0;
  float bestPoint[3] = {0, 0, 0};
  float bestDistSqr = std::numeric_limits<float>::infinity();

 private:
  const dtNavMeshQuery& query_;
  const float* center_;
  const float* extents_;
};

// An object that moves on its own is no part of the ground others walk on.
bool CarriedByAgent(const GameObject* go) {
  // Parents count too, so a mesh on a child of an agent is left out as well.
  for (const Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<NavMeshAgent>()) return true;
  return false;
}

// Layer 3 passes a mask of 8, since 1 << 3 is 8. Layers outside 0 to 31 have no bit to test, so
// they pass whatever the mask.
bool InLayerMask(const GameObject* go, int mask) {
  int layer = go->layer();
  return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}

}  // namespace

// Detour allocates these objects with its own allocator, so they go back through its matching free
// functions, not delete.
void NavMeshWorld::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMeshWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavMeshWorld::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavMeshWorld::NavMeshWorld(World& world) : world_(world) {
  system_ = world_.AddSystem(Phase::PostUpdate, kSystemOrder, "nav agents", [this] { Step(world_.time().deltaTime); });
  sceneLoadedSub_ = world_.Service<SceneManager>().sceneLoaded.Subscribe([this](const std::string&) {
    MarkDirty();
    sceneLoaded_ = true;
  });
}

NavMeshWorld::~NavMeshWorld() {
  world_.RemoveSystem(system_);
  // The scene service may already be gone at this point, hence the lookup that can return null.
  if (auto* scenes = world_.FindService<SceneManager>()) scenes->sceneLoaded.Unsubscribe(sceneLoadedSub_);
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->registered_ = false;
  }
}

const dtQueryFilter& NavMeshWorld::filter() const {
  // Every polygon carries the walkable flag; the default filter takes them all.
  static const dtQueryFilter all;
  return all;
}

void NavMeshWorld::Register(NavMeshAgent* agent) {
  // A second entry would run the agent's step callbacks twice a frame.
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavMeshWorld::Unregister(NavMeshAgent* agent) { std::erase(agents_, agent); }

NavBuildInput NavMeshWorld::GatherSceneInput() {
  NavBuildInput input;
  std::vector<NavMeshSurface*> surfaces = world_.FindObjectsOfType<NavMeshSurface>();
  std::erase_if(surfaces, [](NavMeshSurface* s) { return !s->enabled(); });
  if (surfaces.empty()) return input;
  input.settings = surfaces.front()->Settings();

  // Surfaces can overlap, for example one collecting everything and one its children; each mesh
  // must enter the input once.
  std::set<MeshFilter*> taken;
  std::vector<MeshFilter*> everything;
  for (NavMeshSurface* s : surfaces) {
    std::vector<MeshFilter*> filters =
        s->collectChildrenOnly ? s->GetComponentsInChildren<MeshFilter>() : world_.FindObjectsOfType<MeshFilter>();
    for (MeshFilter* f : filters) {
      if (taken.count(f) || !InLayerMask(f->gameObject(), s->layerMask) || CarriedByAgent(f->gameObject())) continue;
      taken.insert(f);
      everything.push_back(f);
    }
  }
  for (MeshFilter* f : everything)
    if (const MeshPtr& m = f->mesh()) input.AddMesh(*m, f->transform().localToWorldMatrix());
  // Obstacles are taken from the whole world: neither layerMask nor collectChildrenOnly narrows
  // them.
  for (NavMeshObstacle* o : world_.FindObjectsOfType<NavMeshObstacle>())
    if (o->enabled()) input.AddObstacleBox(o->transform().localToWorldMatrix(), o->center, o->size);
  return input;
}

const NavMeshBuildReport& NavMeshWorld::Build() {
  if (building_) return report_;  // a surface toggled from inside a build
  building_ = true;
  auto start = std::chrono::steady_clock::now();
  NavBuildInput input = GatherSceneInput();
  building_ = false;
  // Cleared even when no bake ends up being used, so later rebuilds of the same scene skip the
  // bake file.
  const bool firstOfScene = std::exchange(sceneLoaded_, false);
  NavMeshBake bake;
  bool useBake = false, stale = false;
  if (firstOfScene && input.triangleCount() > 0) {
    const std::string scene = world_.Service<SceneManager>().activeSceneName();
    std::string error;
    if (ReadNavMeshBake(NavMeshBakePath(bakeDirectory(), scene), bake, error)) {
      useBake = bake.inputHash == input.Hash();
      if (!useBake) error = "its scene changed since it was baked";
    }
    // A missing bake leaves the error empty and falls through to a normal build without a warning.
    if (!error.empty()) {
      stale = true;
      Log::Warning("Nav mesh of '" + scene + "': the baked mesh is not used (" + error +
                   "); building it now. Bake again with: dino_authoring nav bake --all");
    }
  }
  BuildFrom(input, useBake ? &bake.data : nullptr);
  if (useBake && !hasMesh()) {
    Log::Warning("Nav mesh of '" + world_.Service<SceneManager>().activeSceneName() +
                 "': Detour refused the baked mesh; building it now");
    // BuildFrom cached the baked data before Install refused it. Without dropping that entry, the
    // second call would find the same bytes under the same hash and fail again.
    cache_.erase(input.Hash());
    std::erase(cacheOrder_, input.Hash());
    BuildFrom(input, nullptr);
    stale = true;
  }
  // Set after BuildFrom, which replaces the whole report. The time below also overwrites its
  // figure, so that gathering and reading the bake are counted.
  report_.staleBake = stale;
  report_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return report_;
}

std::filesystem::path NavMeshWorld::bakeDirectory() const {
  return bakeDir_.empty() ? Content::Path("navmesh") : bakeDir_;
}

const NavMeshBuildReport& NavMeshWorld::BuildFrom(const NavBuildInput& input) { return BuildFrom(input, nullptr); }

const NavMeshBuildReport& NavMeshWorld::BuildFrom(const NavBuildInput& input, const std::vector<unsigned char>* baked) {
  auto start = std::chrono::steady_clock::now();
  // Cleared before the work, so listeners and agents that query the mesh during this call don't
  // start another build, and a MarkDirty from one of them survives for the next use.
  dirty_ = false;
  NavMeshBuildReport report;
  report.triangles = input.triangleCount();
  report.obstacles = input.obstacleCount();

  const std::uint64_t key = input.Hash();
  auto cached = cache_.find(key);
  std::vector<unsigned char> data;
  if (cached != cache_.end()) {
    data = cached->second;
    report.fromCache = true;
  } else if (baked) {
    data = *baked;
    report.fromBake = true;
    // Evicts the oldest insertion; a cache hit doesn't renew an entry. With 8 slots, the ninth
    // distinct input pushes out the first. The map and the order queue must hold the same keys.
    if (cache_.size() >= kCacheEntries) {
      cache_.erase(cacheOrder_.front());
      cacheOrder_.pop_front();
    }
    cache_[key] = data;
    cacheOrder_.push_back(key);
  } else {
    NavBuildResult built = BuildNavMeshData(input);
    for (const std::string& w : built.warnings) Log::Warning(w);
    if (!built.ok()) {
      report.error = built.error;
      Log::Error("Nav mesh build failed: " + built.error);
    } else {
      data = std::move(built.data);
      // Only good builds are remembered; a failure is retried next time.
      if (cache_.size() >= kCacheEntries) {
        cache_.erase(cacheOrder_.front());
        cacheOrder_.pop_front();
      }
      cache_[key] = data;
      cacheOrder_.push_back(key);
    }
  }
  // After a failed build the data is empty, so this removes the previous mesh too instead of
  // leaving agents on outdated ground.
  Install(data, input.settings);
  report.hasMesh = hasMesh();
  if (report.hasMesh) {
    // The cast selects the const overload of getTile, the public one. The data is a single tile,
    // so index 0 holds every polygon.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_.get())->getTile(0);
    report.polygons = tile && tile->header ? tile->header->polyCount : 0;
  }
  report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Stored before the event so that listeners reading lastBuild see this build.
  report_ = report;
  if (report.hasMesh)
    Log::Info("Nav mesh: " + std::to_string(report.polygons) + " polygons from " + std::to_string(report.triangles) +
              " triangles and " + std::to_string(report.obstacles) + " obstacles in " +
              std::to_string(static_cast<int>(report.milliseconds)) + " ms" +
              (report.fromCache  ? " (cached)"
               : report.fromBake ? " (baked)"
                                 : ""));
  else if (report.triangles > 0 && report.error.empty())
    Log::Warning("Nav mesh: nothing walkable in " + std::to_string(report.triangles) + " triangles");
  meshChanged.Invoke();
  // Iterates over a copy because the callbacks may register or unregister agents.
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_))
    if (a->IsAlive()) a->OnMeshChanged();
  return report_;
}

void NavMeshWorld::Install(const std::vector<unsigned char>& data, const NavBuildSettings& settings) {
  // Agents point into the old crowd; forget their slots before it goes.
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  // Crowd and query hold raw pointers to the mesh, so they are released before it.
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  settings_ = SanitizeNavSettings(settings);
  if (data.empty()) return;

  // With DT_TILE_FREE_DATA the mesh takes ownership and releases the block with dtFree, so it
  // needs its own dtAlloc copy; the cached bytes stay untouched.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (!copy) return;
  std::memcpy(copy, data.data(), data.size());
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);  // a refused tile stays ours
    Log::Error("Nav mesh build failed: Detour rejected the mesh data");
    return;
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
  // The crowd sizes its neighbour grid and search boxes by this radius; a mesh made for 0.3 still
  // gets 0.5, one for 0.8 gets 0.8.
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !crowd ||
      !crowd->init(kMaxAgents, std::max(settings_.agentRadius, 0.5f), mesh.get())) {
    Log::Error("Nav mesh build failed: out of memory for queries");
    return;
  }
  // Reached only when all three are ready. On any earlier return the members stay null and hasMesh
  // reads false.
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  crowd_ = std::move(crowd);
}

bool NavMeshWorld::EnsureBuilt() {
  // During gathering the flag holds back a nested build, and the caller gets whatever mesh is
  // already there.
  if (dirty_ && !building_) Build();
  return hasMesh();
}

bool NavMeshWorld::Nearest(Vec3 point, Vec3 reach, std::uint64_t& polyRef, Vec3& onMesh) {
  // EnsureBuilt comes first because query_ is null without a mesh. On false, both outputs are left
  // as they were.
  if (!EnsureBuilt() || !Finite(point) || !Finite(reach)) return false;
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {std::fabs(reach.x), std::fabs(reach.y), std::fabs(reach.z)};
  NearestQuery q(*query_, center, extents);
  query_->queryPolygons(center, extents, &filter(), &q);
  if (!q.best) return false;
  polyRef = q.best;
  onMesh = Vec3(q.bestPoint[0], q.bestPoint[1], q.bestPoint[2]);
  return true;
}

bool NavMeshWorld::SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) {
  hit = NavMeshHit{};
  // NaN needs its own test, as it compares false with everything; infinity is accepted and capped
  // below.
  if (std::isnan(maxDistance) || maxDistance < 0) return false;
  // Any reach past the largest buildable world means "anywhere".
  const float reach = std::min(maxDistance, 1e5f);
  std::uint64_t ref = 0;
  Vec3 p;
  if (!Nearest(point, Vec3(reach), ref, p)) return false;
  float d = Distance(point, p);
  // The search covers a box, whose corners lie beyond the radius: with maxDistance 1, a point
  // offset by 0.9 on both x and z is inside the box but about 1.27 away.
  if (d > maxDistance) return false;
  hit.position = p;
  hit.distance = d;
  hit.hit = true;
  return true;
}

void NavMeshWorld::Step(float dt) {
  // With no agents a stale mesh stays unbuilt until something queries it.
  if (agents_.empty()) return;
  if (!EnsureBuilt()) return;
  std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* a : agents)
    if (a->IsAlive()) a->BeforeStep();
  // At zero dt the crowd stands still, yet both agent callbacks run, so agents can still react to
  // changes while time is paused.
  if (dt > 0 && std::isfinite(dt)) crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents)
    if (a->IsAlive()) a->AfterStep(dt);
}

}  // namespace eng
