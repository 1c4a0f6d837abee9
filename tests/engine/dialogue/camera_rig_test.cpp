/*
 * Checks which virtual camera, if any, places the real camera after a world step. A live virtual
 * camera passes on its position and field of view, the highest priority wins, and with none live
 * the camera returns to its place under the head. Each test changes objects first and then steps
 * the world, since the rig's result is read after the step.
 */
#include <gtest/gtest.h>

#include "engine/dialogue/CameraRig.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace eng {
namespace {

void ExpectAt(const GameObject* go, Vec3 p) {
  Vec3 at = go->transform().position();
  EXPECT_NEAR(at.x, p.x, 1e-4f);
  EXPECT_NEAR(at.y, p.y, 1e-4f);
  EXPECT_NEAR(at.z, p.z, 1e-4f);
}

TEST(CameraRig, LiveVirtualCameraFramesTheViewAndTheHeadViewComesBack) {
  World world;
  GameObject* head = world.CreateGameObject("Head");
  head->transform().SetPosition({0, 1.7f, 0});
  GameObject* camObj = world.CreateGameObject("Main Camera", head);
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 60;
  camObj->AddComponent<CameraRig>();
  camObj->transform().SetLocalPosition({0, 0.1f, 0});

  GameObject* npc = world.CreateGameObject("NPC");
  npc->transform().SetPosition({5, 0, 5});
  GameObject* focus = world.CreateGameObject("Focus Cam", npc);
  focus->transform().SetLocalPosition({0, 1.6f, 2});
  auto* vcam = focus->AddComponent<VirtualCamera>();
  vcam->fieldOfView = 40;
  GameObject* other = world.CreateGameObject("Other Cam");
  // This spot is far from the other expected positions, so picking the wrong camera cannot pass by
  // chance.
  other->transform().SetPosition({-9, 9, -9});
  other->AddComponent<VirtualCamera>()->priority = 1;
  other->SetActive(false);
  focus->SetActive(false);

  world.Step(0.02f);
  // With both virtual cameras inactive the position is the head's 1.7 plus the local 0.1.
  ExpectAt(camObj, Vec3(0, 1.8f, 0));

  focus->SetActive(true);
  other->SetActive(true);  // lower priority: the focus camera keeps the view
  world.Step(0.02f);
  // The child's offset is added to its parent's place: (5, 0, 5) + (0, 1.6, 2).
  ExpectAt(camObj, Vec3(5, 1.6f, 7));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);

  // The player walked while talking: released, the camera follows the head.
  head->transform().SetPosition({1, 1.7f, 0});
  focus->SetActive(false);
  other->SetActive(false);
  world.Step(0.02f);
  ExpectAt(camObj, Vec3(1, 1.8f, 0));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60);

  // An NPC destroyed while framed releases the view too.
  focus->SetActive(true);
  // This step lets the focus camera take the view before its parent is destroyed, so there is a
  // view to release.
  world.Step(0.02f);
  world.Destroy(npc);
  world.Step(0.02f);
  ExpectAt(camObj, Vec3(1, 1.8f, 0));
}

// The rig looks only at its own world's cameras.
TEST(CameraRig, OnlyItsOwnWorldsVirtualCamerasTakeTheView) {
  World world;
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->AddComponent<Camera>();
  camObj->AddComponent<CameraRig>();
  {
    World other;
    GameObject* far = other.CreateGameObject("Far Cam");
    far->transform().SetPosition({9, 9, 9});
    far->AddComponent<VirtualCamera>()->priority = 100;
    // Stepping the other world first gives its camera, with priority 100, every chance to be live
    // before this world's rig chooses.
    other.Step(0.02f);
    world.Step(0.02f);
    ExpectAt(camObj, Vec3(0, 0, 0));
  }
  GameObject* near = world.CreateGameObject("Near Cam");
  near->transform().SetPosition({1, 2, 3});
  near->AddComponent<VirtualCamera>();
  world.Step(0.02f);
  ExpectAt(camObj, Vec3(1, 2, 3));
  EXPECT_EQ(world.Service<VirtualCameras>().enabled.size(), 1u);
}

}  // namespace
}  // namespace eng
