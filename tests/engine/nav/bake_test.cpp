// Baked nav meshes: a scene load reads its bake when the bake's input hash
// matches the scene, and builds over a stale, damaged or missing bake (with
// a warning for the first two).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeTypes.h"

using namespace eng;

namespace {

// The scene differs only in its terrain seed, so bakes made with two seeds have the same scene
// name but different input hashes.
Json Ranch(int seed) {
  Json j = Json::parse(R"({"name": "Ranch Yard", "objects": [
      {"id": "terrain", "name": "Terrain", "components": [
        {"type": "MeshFilter", "terrainSize": 40, "terrainCells": 16, "terrainHeight": 1},
        {"type": "NavMeshSurface", "agentRadius": 0.4}]},
      {"id": "rock", "name": "Rock", "position": [4, 0, 4], "components": [
        {"type": "NavMeshObstacle", "size": [2, 2, 2]}]}]})");
  // The seed goes into the first component of the first object, so the terrain and its MeshFilter
  // must stay first in the text above.
  j["objects"][0]["components"][0]["terrainSeed"] = seed;
  return j;
}

struct Baked : ::testing::Test {
  // The process id keeps test runs at the same time out of each other's files.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("dino_navbake_" + std::to_string(::getpid()));
  // Needs dir, so it must be declared after it. The name has to match the scene's name in Ranch,
  // because a load finds its bake by that.
  std::filesystem::path file = NavMeshBakePath(dir, "Ranch Yard");
  void SetUp() override {
    // Components are named by type in the JSON, so the types must be registered before a scene is
    // loaded.
    RegisterRuntimeTypes();
    RegisterNavTypes();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Bakes the scene as it is with `seed`, the way the authoring command does.
  NavMeshBake BakeOf(int seed) {
    World w;
    w.Service<SceneManager>().LoadSceneFromJson(Ranch(seed), "ranch.json");
    NavBuildInput input = NavMeshWorld::Of(w).GatherSceneInput();
    NavBuildResult built = BuildNavMeshData(input);
    // EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(built.ok() && !built.data.empty());
    // The hash is taken from the same input the data was built from, which is what lets a later
    // load tell whether the bake still fits.
    return {input.Hash(), built.data};
  }
};

TEST_F(Baked, ASceneLoadReadsAFittingBakeAndBuildsOverAnyOther) {
  EXPECT_EQ(file.filename(), "ranch_yard.navmesh");
  const NavMeshBake current = BakeOf(3);
  const NavMeshBake older = BakeOf(4);  // the scene before its ground changed
  struct Case {
    const char* what;
    std::function<void()> write;
    bool fromBake, warned;
  };
  // The writers below capture this and the two bakes by reference, so they must outlive the table.
  std::string error;
  // Each writer replaces what the case before it left on disk.
  const Case cases[] = {
      {"no bake", [&] { std::filesystem::remove(file); }, false, false},
      {"fitting bake", [&] { ASSERT_TRUE(WriteNavMeshBake(file, current, error)) << error; }, true, false},
      {"stale bake", [&] { ASSERT_TRUE(WriteNavMeshBake(file, older, error)) << error; }, false, true},
      {"fitting hash, damaged data",
       [&] {
         // The hash still fits, so the fault comes to light only when the mesh data itself is
         // read.
         NavMeshBake broken = current;
         std::fill(broken.data.begin(), broken.data.begin() + 64, 0xAB);
         ASSERT_TRUE(WriteNavMeshBake(file, broken, error)) << error;
       },
       false, true},
      {"not a bake", [&] { std::ofstream(file) << "hello"; }, false, true},
      {"cut short",
       [&] {
         ASSERT_TRUE(WriteNavMeshBake(file, current, error));
         std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    World w;
    LogCapture log;
    // Set before the load, so that the load finds the bake.
    NavMeshWorld::Of(w).SetBakeDirectory(dir);
    w.Service<SceneManager>().LoadSceneFromJson(Ranch(3), "ranch.json");
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(-10, 0, -10), 2, hit));
    const NavMeshBuildReport& r = NavMesh::LastBuild();
    // A mesh must exist in every case, because a bad bake falls back to building.
    EXPECT_TRUE(r.hasMesh);
    EXPECT_EQ(r.fromBake, c.fromBake);
    EXPECT_EQ(r.staleBake, c.warned);
    // Either warning will do, but there must be none when the bake is absent or fits.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "dino_authoring nav bake --all") ||
                  log.Contains(LogLevel::Warning, "refused the baked mesh"),
              c.warned);
    if (c.fromBake) {
      // The baked mesh must have as many polygons as one built now from the same scene.
      EXPECT_EQ(r.polygons, BuildNavMeshData(NavMeshWorld::Of(w).GatherSceneInput()).polygons);
    }

    // Later rebuilds in the same scene (an obstacle switched) never look at the bake.
    log.Clear();
    // This changes the scene's input, so the bake on disk no longer fits, yet that must not bring
    // a warning.
    GameObject::Find("Rock")->SetActive(false);
    // The point is the rock's centre. Its box reaches 1 m to each side, so a hit within 1 m shows
    // that the mesh was rebuilt without it, and by the query itself, as no frame is stepped.
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(4, 0, 4), 1, hit));
    EXPECT_FALSE(NavMesh::LastBuild().fromBake);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "baked"));
  }
}

}  // namespace
