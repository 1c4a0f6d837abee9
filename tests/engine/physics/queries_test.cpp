/*
 * Checks rays and overlap volumes against small scenes, from plain boxes to meshes, child
 * colliders and tagged objects. Queries are mostly made right after objects are created or
 * changed, with no frame in between, so they have to pick up new positions, sizes and enabled
 * states on their own. Overlap results are reduced to sorted object names, which makes the
 * comparisons independent of the order in which colliders are found. The tag query is tested
 * differently: its answers must equal those of the plain overlap query filtered by tag.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/Log.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {

struct Queries : ::testing::Test {
  World world;
  void TearDown() override { Physics::ResetLayerCollisionMatrix(); }
};

// Duplicates are kept, so a collider reported twice makes a comparison fail.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->gameObject()->name());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST_F(Queries, RaycastFindsTheNearestColliderWithPointNormalAndDistance) {
  MakeBox(world, "near", {0, 0, -5});
  MakeBox(world, "far", {0, 0, -10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "near");
  // The unit box at z = -5 has its front face at -4.5, which is where the ray from the origin
  // meets it.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, -4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
  EXPECT_EQ(hit.gameObject()->name(), "near");

  // Too short, the wrong way, or a zero direction: nothing.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 4.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  // A ray starting inside a collider does not hit that collider.
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, -1}, hit));
  // The ray starts at the centre of "near", so the next box behind it is the first hit.
  EXPECT_EQ(hit.collider->gameObject()->name(), "far");

  auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, -1});
  ASSERT_EQ(all.size(), 2u);
  // Results come nearest first; the front face of "far" is at 10 - 0.5 = 9.5 m.
  EXPECT_EQ(all[0].collider->gameObject()->name(), "near");
  EXPECT_EQ(all[1].collider->gameObject()->name(), "far");
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
}

// Along the ray stand the trigger zone at z = -3, the wall at -5 and the target at -8, so the name
// that is hit shows which of them the filters removed.
TEST_F(Queries, LayerMaskAndTriggerChoiceFilterEveryQuery) {
  MakeBox(world, "wall", {0, 0, -5}, Vec3(1), false, 3);
  MakeBox(world, "zone", {0, 0, -3}, Vec3(1), true, 0);
  MakeBox(world, "target", {0, 0, -8}, Vec3(1), false, 5);
  // A mask has one bit per layer; this one lets through layer 5 alone.
  const int only5 = 1 << 5;
  const int all = Physics::AllLayers;

  // For example, the last case removes the wall by clearing bit 3 and the zone by ignoring
  // triggers, which leaves the target.
  struct Case {
    int mask;
    QueryTriggerInteraction q;
    const char* expected;
  };
  for (const Case& c :
       {Case{all, QueryTriggerInteraction::UseGlobal, "zone"}, Case{all, QueryTriggerInteraction::Ignore, "wall"},
        Case{only5, QueryTriggerInteraction::Collide, "target"},
        Case{~(1 << 3), QueryTriggerInteraction::Ignore, "target"}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit, 100, c.mask, c.q)) << c.expected;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
  }
  // Nothing is on layer 7, so the ray finds nothing although three boxes are in its way.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100, 1 << 7));

  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, -5}, 10)), (std::vector<std::string>{"target", "wall", "zone"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, -5}, 10, all, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"target", "wall"}));
  // The vector holds half extents, so this box reaches 10 m each way and covers all three objects;
  // only the mask narrows the result.
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, -5}, Vec3(10), Quat(1, 0, 0, 0), only5)),
            (std::vector<std::string>{"target"}));

  // This static switch decides for queries that name no trigger choice. TearDown does not restore
  // it, so it has to be set back to true below; the check in between is an EXPECT, which does not
  // end the test when it fails.
  Physics::queriesHitTriggers = false;
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, -3}, 0.2f)), (std::vector<std::string>{}));
  Physics::queriesHitTriggers = true;
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, -3}, 0.2f)), (std::vector<std::string>{"zone"}));
}

TEST_F(Queries, OverlapsFollowShapesTransformsScaleAndEnabledState) {
  GameObject* box = MakeBox(world, "box", {0, 0, 0}, Vec3(2));  // spans -1..1
  GameObject* ball = world.CreateGameObject("ball");
  ball->transform().SetPosition({5, 0, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  GameObject* pill = world.CreateGameObject("pill");
  pill->transform().SetPosition({0, 0, 5});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->height = 4;  // reaches y = +-2
  capsule->radius = 0.25f;

  // The probes sit just inside or just outside a surface. The box ends at x = 1: a sphere of
  // radius 0.25 at 1.2 reaches 0.95 and touches it, while one at 1.3 reaches only 1.05 and misses.
  struct Case {
    Vec3 at;
    float radius;
    std::vector<std::string> expected;
  };
  for (const Case& c :
       {Case{{1.2f, 0, 0}, 0.25f, {"box"}}, Case{{1.3f, 0, 0}, 0.25f, {}}, Case{{5, 0.9f, 0}, 0.5f, {"ball"}},
        Case{{0, 1.9f, 5}, 0.1f, {"pill"}}, Case{{0, 2.2f, 5}, 0.1f, {}}, Case{{2.5f, 0, 0}, 3, {"ball", "box"}}})
    EXPECT_EQ(Names(Physics::OverlapSphere(c.at, c.radius)), c.expected) << c.at.x << "," << c.at.y;

  // Moved from outside, no step in between: queries see the new place.
  box->transform().SetPosition({0, 10, 0});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f).empty());
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 10, 0}, 0.5f)), (std::vector<std::string>{"box"}));

  // Scale grows the shape; a changed size field is picked up too.
  box->transform().SetLocalScale(Vec3(3));  // spans 10 +- 3
  // The size of 2 times the scale of 3 gives a half width of 3, so x = 2.8 is inside.
  EXPECT_EQ(Names(Physics::OverlapSphere({2.8f, 10, 0}, 0.1f)), (std::vector<std::string>{"box"}));
  box->GetComponent<BoxCollider>()->size = Vec3(1);  // now 10 +- 1.5
  // The half width is now 1 * 3 / 2 = 1.5, and the probe comes no closer than 2.7.
  EXPECT_TRUE(Physics::OverlapSphere({2.8f, 10, 0}, 0.1f).empty());
  // Bounds are in world space: the centre follows the object and the extents are half sizes with
  // the scale applied.
  Bounds b = box->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.extents.x, 1.5f, 1e-4f);
  EXPECT_NEAR(b.center.y, 10, 1e-4f);

  // Disabled collider or inactive object: gone from queries; back when re-enabled.
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_TRUE(Physics::OverlapSphere({0, 10, 0}, 0.5f).empty());
  box->GetComponent<BoxCollider>()->SetEnabled(true);
  ball->SetActive(false);
  // All three objects lie within 10 m of the probe, so only the ball's inactive state can keep it
  // out.
  EXPECT_EQ(Names(Physics::OverlapSphere({2.5f, 5, 0}, 10)), (std::vector<std::string>{"box", "pill"}));
  ball->SetActive(true);
  EXPECT_EQ(Names(Physics::OverlapSphere({2.5f, 5, 0}, 10)), (std::vector<std::string>{"ball", "box", "pill"}));
}

TEST_F(Queries, RotatedBoxesAndOverlapBoxOrientation) {
  GameObject* plank = MakeBox(world, "plank", {0, 0, 0}, Vec3(4, 0.2f, 0.2f));
  // The plank is 4 m long and reaches x = 2, so the probe at 1.8 lies inside its end.
  EXPECT_EQ(Names(Physics::OverlapSphere({1.8f, 0, 0}, 0.05f)), (std::vector<std::string>{"plank"}));
  plank->transform().SetEulerAngles({0, 0, 90});  // now along Y
  EXPECT_TRUE(Physics::OverlapSphere({1.8f, 0, 0}, 0.05f).empty());
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1.8f, 0}, 0.05f)), (std::vector<std::string>{"plank"}));
  // The bounds enclose the turned shape along the world axes, so the long half of 2 m moves from x
  // to y.
  Bounds b = plank->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.extents.y, 2.0f, 1e-3f);
  EXPECT_NEAR(b.extents.x, 0.1f, 1e-3f);

  // A thin probe box misses the plank unless turned to cross it.
  Vec3 half(0.05f, 0.05f, 1.0f);
  // Unturned, the probe's long side runs along z and it covers x 0.45 to 0.55, while the plank
  // ends at 0.1. Turned by 90 degrees about y it covers x -0.5 to 1.5 and crosses the plank.
  EXPECT_TRUE(Physics::OverlapBox({0.5f, 1.0f, 0}, half).empty());
  EXPECT_EQ(Names(Physics::OverlapBox({0.5f, 1.0f, 0}, half, QuatFromEuler({0, 90, 0}))),
            (std::vector<std::string>{"plank"}));
}

TEST_F(Queries, HitOnAChildColliderLeadsToTheRigidBodysObject) {
  GameObject* dino = world.CreateGameObject("dino");
  dino->transform().SetPosition({0, 0, -6});
  auto* body = dino->AddComponent<Rigidbody>();
  body->isKinematic = true;
  // The second argument is the parent, so the head's collider sits below the object that has the
  // body.
  GameObject* head = world.CreateGameObject("head", dino);
  head->transform().SetLocalPosition({0, 0, 1});
  head->AddComponent<BoxCollider>();
  GameObject* loose = world.CreateGameObject("loose");
  loose->transform().SetPosition({3, 0, -6});
  GameObject* part = world.CreateGameObject("part", loose);
  part->AddComponent<BoxCollider>();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "head");
  EXPECT_EQ(hit.rigidbody(), body);
  // The hit's own gameObject() is the object of the body, while the collider still names the part
  // that was struck.
  EXPECT_EQ(hit.gameObject()->name(), "dino");
  // The head is at world z = -6 + 1 = -5, so its front face is 4.5 m away.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // Without a body the hit stays on the collider's own object.
  ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "part");
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(Queries, MeshColliderUsesTheMeshFilterAndRejectsBrokenMeshes) {
  GameObject* ground = world.CreateGameObject("ground");
  auto* filter = ground->AddComponent<MeshFilter>();
  filter->SetMesh(Primitives::Plane(Vec2(10), 2));
  ground->transform().SetPosition({0, -1, 0});
  // No mesh is set here, so the collider has to take the one from the MeshFilter on the same
  // object.
  ground->AddComponent<MeshCollider>();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 5, 2}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // The plane is 10 m wide and centred, so it ends at x = 5.
  EXPECT_FALSE(Physics::Raycast({7, 5, 0}, {0, -1, 0}));  // past the edge

  // A mesh with an index past its vertices is refused, not read out of bounds.
  LogCapture captured;
  auto bad = std::make_shared<MeshData>();
  bad->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Three positions allow the indices 0 to 2, so 7 points past the end.
  bad->indices = {0, 1, 7};
  GameObject* prop = world.CreateGameObject("prop");
  prop->transform().SetPosition({20, 0, 0});
  auto* mc = prop->AddComponent<MeshCollider>();
  mc->SetMesh(bad);
  // The ray goes down through the area that the three corners enclose, so a miss means that no
  // triangle was built.
  EXPECT_FALSE(Physics::Raycast({20.2f, 5, 0.2f}, {0, -1, 0}));
  EXPECT_TRUE(captured.Contains("bad triangle index"));
  // No mesh at all: a warning, no crash.
  world.CreateGameObject("empty")->AddComponent<MeshCollider>();
  // Brings the colliders up to date without a frame or a query, so the warning must be in the log
  // by now.
  Physics::SyncTransforms();
  EXPECT_TRUE(captured.Contains("has no mesh"));
}

TEST_F(Queries, OverlapSphereWithTagFindsWhatOverlapSphereFindsOnTaggedObjects) {
  // Tagged and untagged objects of every kind the query handles on its own:
  // primitive shapes, a mesh (left to Bullet), a body's child, a trigger and
  // another layer.
  auto tagged = [](GameObject* go) {
    go->SetTag("Player");
    return go;
  };
  tagged(MakeBox(world, "box", {0, 0, 0}));
  // Overlaps the tagged box but has no tag, so the tag query must leave it out.
  MakeBox(world, "crate", {0.5f, 0, 0});
  tagged(MakeBox(world, "zone", {4, 0, 0}, Vec3(2), true));
  // The second mask in the check excludes layer 5, so this box counts only in half of the
  // comparisons.
  tagged(MakeBox(world, "far layer", {-4, 0, 0}, Vec3(1), false, 5));
  GameObject* ball = tagged(world.CreateGameObject("ball"));
  ball->transform().SetPosition({0, 0, 4});
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  GameObject* pill = tagged(world.CreateGameObject("pill"));
  pill->transform().SetPosition({0, 0, -4});
  pill->AddComponent<CapsuleCollider>();
  GameObject* ground = tagged(world.CreateGameObject("ground"));
  ground->AddComponent<MeshFilter>()->SetMesh(Primitives::Plane(Vec2(6), 2));
  ground->transform().SetPosition({0, -3, 0});
  ground->AddComponent<MeshCollider>();
  GameObject* rider = world.CreateGameObject("rider");
  rider->transform().SetPosition({4, 0, 4});
  rider->AddComponent<Rigidbody>()->isKinematic = true;
  // Only the child has the tag, not the object with the body, so the tag has to be read from the
  // collider's own object.
  tagged(world.CreateGameObject("saddle", rider))->AddComponent<BoxCollider>();

  // The reference answer: the plain query's result, reduced to colliders whose own object has the
  // tag.
  auto filtered = [](const std::vector<Collider*>& cs) {
    std::vector<Collider*> out;
    for (Collider* c : cs)
      if (c->gameObject()->CompareTag("Player")) out.push_back(c);
    return Names(out);
  };
  struct Probe {
    Vec3 at;
    float radius;
  };
  // Some probes barely reach a shape, some narrowly miss, one at y = 20 finds nothing and one of
  // 40 m covers the whole scene. With two trigger choices and two masks, each check makes 44
  // comparisons.
  const Probe probes[] = {{{0, 0, 0}, 0.3f},  {{0, 0, 0}, 3.6f},  {{2.4f, 0, 0}, 0.5f}, {{-3, 0, 0}, 0.6f},
                          {{0, 0, 2.8f}, 0.8f}, {{0, 0, -2.4f}, 0.7f}, {{1, -2.5f, 1}, 0.6f}, {{4, 0, 3}, 0.6f},
                          {{3, 0, 3}, 0.2f},  {{0, 20, 0}, 1.0f},  {{0, 0, 0}, 40.0f}};
  auto check = [&](const char* when) {
    for (const Probe& p : probes)
      for (QueryTriggerInteraction q : {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore})
        for (int mask : {Physics::AllLayers, ~(1 << 5)})
          EXPECT_EQ(Names(Physics::OverlapSphereWithTag(p.at, p.radius, "Player", mask, q)),
                    filtered(Physics::OverlapSphere(p.at, p.radius, mask, q)))
              << when << " at " << p.at.x << "," << p.at.y << "," << p.at.z << " r " << p.radius;
  };
  check("first");
  // Moves, a tag taken away and another given, a collider gone: still the same.
  ball->transform().SetPosition({0, 0, 2.5f});
  // The saddle moves along with its parent. It now starts at x and z = 2.7, so the probe at (3, 0,
  // 3), which missed it before, is inside.
  rider->transform().SetPosition({3.2f, 0, 3.2f});
  world.Find("box")->SetTag("Untagged");
  world.Find("crate")->SetTag("Player");
  world.Destroy(pill);
  world.Step(kDt);
  check("after changes");
  // The radius reaches every object, so the empty result comes from the tag alone.
  EXPECT_TRUE(Physics::OverlapSphereWithTag({0, 0, 0}, 40.0f, "Nobody").empty());
  // The point lies on the face of the crate, which now has the tag, yet a zero radius finds
  // nothing.
  EXPECT_TRUE(Physics::OverlapSphereWithTag({0, 0, 0}, 0.0f, "Player").empty());
}
