#pragma once
// Per-world navigation state: the Detour mesh and query, the crowd that moves
// every NavMeshAgent, and the frame hook that steps it.
//
// The mesh is rebuilt lazily: a scene load, or a surface or obstacle being
// enabled or disabled, marks it stale, and the next query or crowd step
// builds it from the scene. Builds are cached in memory by a hash of their
// input, so coming back to a scene costs no Recast work. The first mesh of a
// loaded scene comes from the scene's bake under the bake directory when the
// bake's input hash matches the scene (dino_authoring nav bake); a stale or
// damaged bake is reported with a warning and the mesh is built instead.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/World.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace eng {

class NavMeshAgent;

class NavMeshWorld : public WorldService {
 public:
  // The crowd holds at most this many agents; later ones stay off the mesh.
  static constexpr int kMaxAgents = 1024;
  // Crowd steps run in the PostUpdate phase at this order.
  static constexpr int kSystemOrder = 100;

  explicit NavMeshWorld(World& world);
  ~NavMeshWorld() override;
  static NavMeshWorld& Of(World& world) { return world.Service<NavMeshWorld>(); }

  void MarkDirty() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  // Gathers the scene's surfaces, meshes and obstacles and builds now.
  const NavMeshBuildReport& Build();
  // What a build of the current scene would be made from.
  NavBuildInput GatherSceneInput();
  // Where scene bakes are read from; content/navmesh unless set.
  void SetBakeDirectory(std::filesystem::path dir) { bakeDir_ = std::move(dir); }
  std::filesystem::path bakeDirectory() const;
  // Builds when stale; true when a mesh exists afterwards.
  bool EnsureBuilt();
  bool hasMesh() const { return mesh_ != nullptr; }
  const NavMeshBuildReport& lastBuild() const { return report_; }
  // The settings of the mesh in use (from the first surface).
  const NavBuildSettings& settings() const { return settings_; }

  bool SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit);
  // Nearest mesh point inside a box of half size `reach` around `point`.
  bool Nearest(Vec3 point, Vec3 reach, std::uint64_t& polyRef, Vec3& onMesh);

  // Builds from input given directly (tests and benchmarks); no scene gathering.
  const NavMeshBuildReport& BuildFrom(const NavBuildInput& input);

  // One crowd step with dt seconds of game time (the frame hook calls it).
  void Step(float dt);

  dtNavMeshQuery* query() const { return query_.get(); }
  dtCrowd* crowd() const { return crowd_.get(); }
  const dtQueryFilter& filter() const;

  // Raised after a build replaced the mesh (agents re-place themselves).
  Event<> meshChanged;

 private:
  friend class NavMeshAgent;
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  const NavMeshBuildReport& BuildFrom(const NavBuildInput& input, const std::vector<unsigned char>* baked);
  void Install(const std::vector<unsigned char>& data, const NavBuildSettings& settings);

  struct MeshDeleter {
    void operator()(dtNavMesh* m) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const;
  };
  struct CrowdDeleter {
    void operator()(dtCrowd* c) const;
  };

  World& world_;
  World::SystemId system_ = 0;
  Subscription sceneLoadedSub_ = 0;
  bool dirty_ = true;
  // The next build is the first of a newly loaded scene (the one a bake serves).
  bool sceneLoaded_ = false;
  std::filesystem::path bakeDir_;
  bool building_ = false;
  bool warnedFull_ = false;
  NavBuildSettings settings_;
  NavMeshBuildReport report_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::vector<NavMeshAgent*> agents_;

  static constexpr size_t kCacheEntries = 8;
  std::unordered_map<std::uint64_t, std::vector<unsigned char>> cache_;
  std::deque<std::uint64_t> cacheOrder_;
};

}  // namespace eng
