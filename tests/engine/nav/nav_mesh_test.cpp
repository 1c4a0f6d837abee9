/*
 * Checks how the navigation mesh is made from scene objects: which meshes count as ground, what
 * gets carved out, and what is reported when nothing is walkable. The tests set up a fresh World
 * and then ask through the static NavMesh calls, which take no world argument. Some call Build
 * themselves to see its result and warnings. Others query straight after changing the scene, so
 * they depend on the mesh being brought up to date without an explicit build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavTypes.h"
#include "engine/runtime/RuntimeTypes.h"
#include "tests/engine/nav/NavFixture.h"

using namespace eng;
using namespace navtest;

TEST(NavMeshBuildTest, GroundWithWallBuildsAndSamplesNearestPointInsideTheRadius) {
  World w;
  MakeGround(w);
  MakeWall(w);
  // No frame has run and Build was not called, so the mesh has to come into being from the setup
  // or from this question alone.
  ASSERT_TRUE(NavMesh::HasMesh());
  const NavMeshBuildReport& report = NavMesh::LastBuild();
  EXPECT_TRUE(report.error.empty());
  EXPECT_GT(report.polygons, 0);
  EXPECT_EQ(report.obstacles, 1);

  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vec3 point;
    float radius;
    bool hit;
    Vec3 expected;  // checked on hits, to within 0.4 m (the voxel grid rounds the edges)
  };
  // The wall is carved out together with the agent radius (0.5 m) around it,
  // and the ground edge is pulled in by the same radius.
  const Case cases[] = {
      {"on the ground", {5, 0, 5}, 0.5f, true, {5, 0, 5}},
      {"1.5 m above, reach 2", {5, 1.5f, 5}, 2, true, {5, 0, 5}},
      {"1.5 m above, reach 1", {5, 1.5f, 5}, 1, false, {}},
      {"wall centre, reach 0.5", {0, 0, 0}, 0.5f, false, {}},
      {"wall centre, reach 2", {0, 0, 0}, 2, true, {1, 0, 0}},
      {"past the edge, reach 5", {40, 0, 0}, 5, false, {}},
      {"past the edge, reach 11", {40, 0, 0}, 11, true, {29.5f, 0, 0}},
      {"negative reach", {5, 0, 5}, -1, false, {}},
      {"not a number", {nan, 0, 0}, 5, false, {}},
      {"nan reach", {5, 0, 5}, nan, false, {}},
      {"infinite reach", {5, 3, 5}, inf, true, {5, 0, 5}},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    // Preset to the opposite of the expected answer, so a call that leaves the field untouched on
    // either path fails the check below.
    hit.hit = !c.hit;
    bool found = NavMesh::SamplePosition(c.point, c.radius, hit);
    EXPECT_EQ(found, c.hit) << c.what;
    EXPECT_EQ(hit.hit, c.hit) << c.what;
    // On a miss only the flag counts, so the position and distance are not looked at.
    if (!c.hit || !found) continue;
    // The wall centre is equally far from both sides, so x may come back as about 1 or -1; the
    // absolute value accepts either. The other hits have a positive x anyway.
    EXPECT_NEAR(std::fabs(hit.position.x), c.expected.x, 0.4f) << c.what;
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.4f) << c.what;
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.4f) << c.what;
    // The distance is measured in 3D from the point asked for, not along the ground. That is why a
    // point 1.5 m up is found with a reach of 2 and missed with a reach of 1.
    EXPECT_NEAR(hit.distance, Distance(hit.position, c.point), 1e-4f) << c.what;
    EXPECT_LE(hit.distance, c.radius) << c.what;
  }
}

// The ground has a mesh but no NavMeshSurface, and geometry alone must not produce a navigation
// mesh.
TEST(NavMeshBuildTest, NoSurfaceMeansNoMeshAndAgentsStayOffIt) {
  World w;
  GameObject* ground = w.CreateGameObject("Ground");
  ground->AddComponent<MeshFilter>()->SetMesh(Primitives::Plane(Vec2(20), 1));
  GameObject* walker = w.CreateGameObject("Walker");
  auto* agent = walker->AddComponent<NavMeshAgent>();
  // Several frames give the agent repeated chances to be placed, so staying off the mesh is not
  // just a matter of too few updates.
  w.RunFrames(3, 0.02f);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0), 5, hit));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(Vec3(3, 0, 0)));
  // An agent without a path reports zero, so callers that compare the remaining distance always
  // get a usable number.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST(NavMeshBuildTest, SteepOrCarvedGroundGivesNoMeshWithoutError) {
  struct Case {
    const char* what;
    float pitch;
    bool obstacleOverAll;
  };
  for (Case c :
       {Case{"ground tilted past the slope limit", 60, false}, Case{"ground under one big obstacle", 0, true}}) {
    World w;
    GameObject* ground = MakeGround(w, 20);
    ground->transform().SetEulerAngles(Vec3(c.pitch, 0, 0));
    // The obstacle is 30 m wide over a 20 m ground, so when centred it reaches 5 m past each edge
    // and leaves no rim to walk on.
    if (c.obstacleOverAll) w.CreateGameObject("Roof")->AddComponent<NavMeshObstacle>()->size = Vec3(30, 4, 30);
    LogCapture log;
    // A false result with an empty error means the build ran but found no ground. The warning
    // tells that apart from a real failure.
    EXPECT_FALSE(NavMesh::Build()) << c.what;
    EXPECT_TRUE(NavMesh::LastBuild().error.empty()) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing walkable")) << c.what;
  }
}

TEST(NavMeshBuildTest, BadSurfaceSettingsFallBackWithAWarning) {
  World w;
  auto* surface = MakeGround(w, 20)->GetComponent<NavMeshSurface>();
  // Two different kinds of bad value: a negative number fails a plain range check, while NaN makes
  // every ordered comparison false and needs a check that allows for it.
  surface->cellSize = -1;
  surface->agentRadius = std::numeric_limits<float>::quiet_NaN();
  // Must exist before Build runs, since the warnings are raised during the build.
  LogCapture log;
  EXPECT_TRUE(NavMesh::Build());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cellSize"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "agentRadius"));
}

TEST(NavMeshBuildTest, AgentsAndTheirMeshesAreNotPartOfTheGround) {
  World w;
  MakeGround(w, 20);
  // A box-bodied walker standing in the middle must not carve a hole under itself.
  GameObject* dino = w.CreateGameObject("Dino");
  dino->AddComponent<NavMeshAgent>();
  // The mesh sits on a child of the agent's object, so leaving out only the agent's own object
  // would not be enough.
  GameObject* body = w.CreateGameObject("Body", dino);
  // The box is 2 m high, so lifting its centre by 1 m makes it stand on the ground, spanning y 0
  // to 2.
  body->transform().SetLocalPosition(Vec3(0, 1, 0));
  body->AddComponent<MeshFilter>()->SetMesh(Primitives::Box(Vec3(3, 2, 3)));
  ASSERT_TRUE(NavMesh::Build());
  NavMeshHit hit;
  // The short reach makes this strict: the top of the box is 2 m up and the rim of a carved hole
  // would be at least 1.5 m away, so only ground right under the walker can answer.
  ASSERT_TRUE(NavMesh::SamplePosition(Vec3(0, 0, 0), 0.2f, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.2f);
}

TEST(NavMeshBuildTest, SceneLoadsRebuildAndReturningHitsTheCache) {
  World w;
  // The scene JSON names its components by type, so both sets of types are registered before the
  // first load.
  RegisterRuntimeTypes();
  RegisterNavTypes();
  Json ranch = Json::parse(R"({"name": "Ranch", "objects": [
      {"id": "terrain", "name": "Terrain", "components": [
        {"type": "MeshFilter", "terrainSize": 40, "terrainCells": 16},
        {"type": "NavMeshSurface", "agentRadius": 0.4}]},
      {"id": "dino", "name": "Dino", "position": [3, 1, 3], "components": [
        {"type": "NavMeshAgent", "speed": 5, "stoppingDistance": -2}]}]})");
  Json empty = Json::parse(R"({"name": "Menu", "objects": [{"id": "cam", "name": "Camera"}]})");
  auto& scenes = w.Service<SceneManager>();

  scenes.LoadSceneFromJson(ranch, "ranch.json");
  auto* agent = GameObject::Find("Dino")->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->speed(), 5.0f);
  EXPECT_EQ(agent->stoppingDistance(), 0.0f);  // negative content value clamped
  // The agent spawns at y = 1, and one step is enough for it to be put on the mesh.
  w.Step(0.02f);
  ASSERT_TRUE(agent->isOnNavMesh());
  // Placed on the ground below its spawn point.
  auto* terrain = GameObject::Find("Terrain")->GetComponent<MeshFilter>();
  EXPECT_NEAR(agent->transform().position().y, terrain->TerrainHeightAt(3, 3), 0.3f);
  EXPECT_FALSE(NavMesh::LastBuild().fromCache);
  // The radius written in the scene content has to reach the settings the build used.
  EXPECT_FLOAT_EQ(NavMeshWorld::Of(w).settings().agentRadius, 0.4f);

  // A scene without a surface must drop the old mesh, or queries would go on answering for ground
  // that is gone.
  scenes.LoadSceneFromJson(empty, "menu.json");
  EXPECT_FALSE(NavMesh::HasMesh());

  // The same content gives the same build input, so the second visit is served from the cache even
  // though another scene was loaded between.
  scenes.LoadSceneFromJson(ranch, "ranch.json");
  EXPECT_TRUE(NavMesh::HasMesh());
  EXPECT_TRUE(NavMesh::LastBuild().fromCache);
}

TEST(NavMeshBuildTest, ObstaclesToggledRebuildTheMesh) {
  World w;
  MakeGround(w);
  GameObject* wall = MakeWall(w);
  NavMeshHit hit;
  // The strip cleared around the wall reaches about 1 m from its centre, so a 0.5 m reach finds
  // nothing while the wall is active.
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 0, 0), 0.5f, hit));
  wall->SetActive(false);
  // There is no Build call after the toggle: the query itself has to notice that the obstacles
  // changed.
  EXPECT_TRUE(NavMesh::SamplePosition(Vec3(0, 0, 0), 0.5f, hit));
  wall->SetActive(true);
  EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 0, 0), 0.5f, hit));
}

TEST(NavMeshBuildTest, SurfaceChoosesWhichMeshesAreGround) {
  // A 4 m wide platform 1 m up, off to the side of a 20 m ground.
  struct Case {
    const char* what;
    bool childrenOnly;
    int mask;
    bool platformWalkable;
  };
  // A mask of -1 has every layer bit set. ~(1 << 3) clears only bit 3, the platform's layer, so
  // the ground still counts.
  for (Case c : {Case{"everything", false, -1, true}, Case{"children only", true, -1, false},
                 Case{"platform layer masked out", false, ~(1 << 3), false}}) {
    World w;
    GameObject* ground = MakeGround(w, 20);
    auto* surface = ground->GetComponent<NavMeshSurface>();
    surface->collectChildrenOnly = c.childrenOnly;
    surface->layerMask = c.mask;
    // Created without a parent, so it is not a child of the surface's object and the children-only
    // case leaves it out.
    GameObject* platform = w.CreateGameObject("Platform");
    platform->SetLayer(3);
    // A box 1 m high centred at y = 0.5 has its top at y = 1. It spans x 28 to 32 while the ground
    // ends at x = 10, so a sample there cannot hit the ground by mistake.
    platform->transform().SetPosition(Vec3(30, 0.5f, 0));
    platform->AddComponent<MeshFilter>()->SetMesh(Primitives::Box(Vec3(4, 1, 4)));
    // The ground stays walkable in all three cases, so the build succeeds even when the platform
    // is left out.
    ASSERT_TRUE(NavMesh::Build()) << c.what;
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(Vec3(30, 1, 0), 0.5f, hit), c.platformWalkable) << c.what;
  }
}
