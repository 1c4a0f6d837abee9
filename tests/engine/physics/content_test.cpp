#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/runtime/RuntimeTypes.h"
#include "engine/runtime/Scene.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {

struct PhysicsContent : ::testing::Test {
  World world;
  void SetUp() override {
    RegisterRuntimeTypes();
    RegisterPhysicsTypes();
  }
};

}  // namespace

TEST_F(PhysicsContent, ScenesSetColliderAndBodyFieldsByName) {
  Json scene = Json::parse(R"({"name": "t", "objects": [
    {"id": "dino", "name": "dino", "layer": 9, "position": [0, 1, -10], "components": [
      {"type": "Rigidbody", "mass": 300, "isKinematic": true, "useGravity": false},
      {"type": "BoxCollider", "size": [2, 2, 4], "center": [0, 0.5, 0]},
      {"type": "SphereCollider", "isTrigger": true, "radius": 6}]},
    {"id": "pole", "name": "pole", "position": [5, 0, 0], "components": [
      {"type": "CapsuleCollider", "radius": 0.2, "height": 6, "direction": 1}]},
    {"id": "player", "name": "player", "position": [0, 1, 20], "components": [
      {"type": "CharacterController", "height": 1.8, "radius": 0.4, "stepOffset": 0.25, "center": [0, 0.9, 0]}]}]})");
  SceneBuilder::BuildScene(world, scene, "t.json");

  GameObject* dino = world.Find("dino");
  ASSERT_NE(dino, nullptr);
  auto* body = dino->GetComponent<Rigidbody>();
  EXPECT_EQ(body->mass, 300);
  EXPECT_TRUE(body->isKinematic);
  auto* box = dino->GetComponent<BoxCollider>();
  EXPECT_EQ(box->size, Vec3(2, 2, 4));
  EXPECT_TRUE(dino->GetComponent<SphereCollider>()->isTrigger);

  // The box's centre offset and size are live: its top is at 1 + 0.5 + 1.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, -10}, {0, -1, 0}, hit, 100, 1 << 9, QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_EQ(Physics::OverlapSphere({0, 1, -4.5f}, 0.1f).size(), 1u);  // inside the 6 m trigger only

  auto* pole = world.Find("pole")->GetComponent<CapsuleCollider>();
  EXPECT_NEAR(pole->bounds().extents.y, 3.0f, 1e-4f);
  auto* cc = world.Find("player")->GetComponent<CharacterController>();
  EXPECT_EQ(cc->stepOffset, 0.25f);
  EXPECT_NEAR(cc->bounds().min().y, 1.0f, 1e-4f);  // feet at the object's origin

  // A misspelt field is a clear content error, not a silent default.
  Json bad = Json::parse(
      R"({"name": "b", "objects": [{"id": "x", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]}]})");
  EXPECT_THROW(SceneBuilder::BuildScene(world, bad, "b.json"), ContentError);
}

TEST_F(PhysicsContent, CollidersAddedAtRunTimeJoinTheBodyWithTheirSizes) {
  // A dino body takes the colliders of its species model once the model is in.
  GameObject* dino = world.CreateGameObject("dino");
  dino->transform().SetPosition({0, 0, -10});
  dino->AddComponent<Rigidbody>()->isKinematic = true;
  auto* hitBox = dino->AddComponent<BoxCollider>();
  world.Step(kDt);
  hitBox->center = Vec3(0, 1, 0);
  hitBox->size = Vec3(1.5f, 2, 3);
  auto* extra = dino->AddComponent<BoxCollider>();
  extra->center = Vec3(0, 1, -2.5f);
  extra->size = Vec3(0.5f, 0.5f, 2);
  world.Step(kDt);

  auto found = Physics::OverlapSphere({0, 1, -13.2f}, 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], extra);
  EXPECT_EQ(extra->attachedRigidbody(), dino->GetComponent<Rigidbody>());
  EXPECT_EQ(Physics::OverlapSphere({0.7f, 1.9f, -11.4f}, 0.05f).size(), 1u);

  // A removed collider is gone after the frame it was destroyed in.
  world.Destroy(extra);
  world.Step(kDt);
  EXPECT_TRUE(Physics::OverlapSphere({0, 1, -13.2f}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({0.7f, 1.9f, -11.4f}, 0.05f).size(), 1u);
}

TEST_F(PhysicsContent, InsideAFrameQueriesSeeMovesOfEarlierPhases) {
  // Moves made in Update are seen from LateUpdate on; within Update after
  // an explicit sync.
  struct Probe : Component {
    GameObject* box = nullptr;
    bool sameFrameAfterSync = false, late = false;
    void Update() override {
      box->transform().SetPosition({0, 0, 0});
      Physics::SyncTransforms();
      sameFrameAfterSync = !Physics::OverlapSphere({0, 0, 0}, 0.1f).empty();
    }
    void LateUpdate() override { late = !Physics::OverlapSphere({0, 0, 0}, 0.1f).empty(); }
  };
  // Something queries earlier in each Update, so that phase's catch-up is
  // done before the box moves.
  struct Early : Component {
    void Update() override { Physics::OverlapSphere({0, 0, 0}, 1); }
  };
  world.CreateGameObject("early")->AddComponent<Early>();
  GameObject* box = MakeBox(world, "box", {50, 0, 0});
  auto* probe = world.CreateGameObject("probe")->AddComponent<Probe>();
  probe->box = box;
  world.Step(kDt);
  EXPECT_TRUE(probe->sameFrameAfterSync);
  EXPECT_TRUE(probe->late);
}
