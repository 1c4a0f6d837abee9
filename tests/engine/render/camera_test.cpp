/*
 * Checks how a camera maps between world and screen, how it copes with unusable settings and how
 * the main camera is chosen. The fixture fixes the screen at 800 by 600 and places one tagged
 * camera with a tilt and a turn, so that mixed-up axes show in the results. Screen points count
 * from the top left in pixels, and their z is the depth along the view direction. The camera takes
 * its aspect from the renderer's screen size, so that is set first.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace eng {
namespace {

struct CameraFixture : ::testing::Test {
  World world;
  Camera* cam = nullptr;
  void SetUp() override {
    world.Service<Renderer>().SetScreenSize({800, 600});
    GameObject* go = world.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({1, 2, 3});
    go->transform().SetEulerAngles({-20, 30, 0});
    cam = go->AddComponent<Camera>();
    cam->fieldOfView = 70;
  }
};

TEST_F(CameraFixture, WorldToScreenAndBackAgree) {
  const Vec3 worldPoints[] = {{1, 2, -5}, {-4, 0, -10}, {6, 5, -30}, {1.5f, 2.2f, 2.0f}};
  for (Vec3 p : worldPoints) {
    // Keeps the depth in s.z; without it a screen point would describe a whole ray and could not
    // be turned back into one world point.
    Vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_GT(s.z, 0) << "in front of the camera";
    Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - p), 0, 1e-3f) << p.x << "," << p.y << "," << p.z;
    // The ray through that screen point passes through the world point.
    Ray r = cam->ScreenPointToRay(Vec2(s));
    Vec3 toPoint = p - r.origin;
    // With a direction of length 1 this is the distance along the ray to the spot nearest p, so
    // the gap measured next is zero only if the ray passes through p.
    float along = glm::dot(toPoint, r.direction);
    EXPECT_NEAR(glm::length(r.GetPoint(along) - p), 0, 1e-3f);
    EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
  }
}

TEST_F(CameraFixture, ScreenCentreLooksForwardAndEdgesSpanTheFieldOfView) {
  Ray centre = cam->ScreenPointToRay(Vec2(400, 300));
  EXPECT_NEAR(glm::dot(centre.direction, cam->transform().forward()), 1, 1e-5f);
  // The origin lies on the near plane.
  EXPECT_NEAR(glm::dot(centre.origin - cam->transform().position(), cam->transform().forward()), cam->nearClipPlane,
              1e-4f);
  // Top and bottom edge rays are a whole vertical field of view apart; y grows downward.
  Ray top = cam->ScreenPointToRay(Vec2(400, 0));
  Ray bottom = cam->ScreenPointToRay(Vec2(400, 600));
  // Both directions have length 1, so their dot product is the cosine of the angle between them.
  float angle = std::acos(glm::dot(bottom.direction, top.direction)) * Mathf::Rad2Deg;
  EXPECT_NEAR(angle, 70, 0.01f);
  EXPECT_GT(glm::dot(top.direction, cam->transform().up()), 0);
  // A point above the view centre lands in the upper half of the screen.
  Vec3 above = cam->transform().position() + cam->transform().forward() * 10.0f + cam->transform().up();
  // The middle of the 600 pixel high screen is at y = 300, and smaller values are higher up.
  EXPECT_LT(cam->WorldToScreenPoint(above).y, 300);
}

TEST_F(CameraFixture, PointBehindTheCameraHasNegativeDepth) {
  Vec3 behind = cam->transform().position() - cam->transform().forward() * 5.0f;
  EXPECT_NEAR(cam->WorldToScreenPoint(behind).z, -5, 1e-4f);
}

TEST_F(CameraFixture, BrokenFieldsGiveAFiniteProjection) {
  // Plain projection maths breaks on these: a field of view of 0 gives a zero tangent, 180 an
  // unbounded one, and equal near and far planes a division by zero.
  struct Case {
    float fov, nearPlane, farPlane;
  } cases[] = {{0, 0.3f, 100}, {180, 0.3f, 100}, {NAN, 0.3f, 100}, {60, 0, 100}, {60, -1, 100}, {60, 5, 5}, {60, 5, 1}};
  for (const Case& c : cases) {
    cam->fieldOfView = c.fov;
    cam->nearClipPlane = c.nearPlane;
    cam->farClipPlane = c.farPlane;
    // The fields are written directly, so the matrix must reflect their values at the time of this
    // call.
    Mat4 p = cam->projectionMatrix();
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        ASSERT_TRUE(std::isfinite(p[i][j])) << c.fov << " " << c.nearPlane << " " << c.farPlane;
    Ray r = cam->ScreenPointToRay(Vec2(10, 10));
    EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.origin.y));
  }
}

TEST_F(CameraFixture, MainCameraIsTheEnabledTaggedOne) {
  EXPECT_EQ(Camera::main(), cam);
  GameObject* other = world.CreateGameObject("Other");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam) << "an untagged camera is not the main one";
  cam->SetEnabled(false);
  // The second camera is enabled but has no tag, and it must not step in as a substitute.
  EXPECT_EQ(Camera::main(), nullptr);
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  world.Destroy(other);
  // The destroyed camera is no longer returned even before the next step, and the first one is
  // still disabled.
  EXPECT_EQ(Camera::main(), nullptr);
  world.Step(0.016f);
}

TEST_F(CameraFixture, AspectFollowsTheScreen) {
  // Only the screen changes: 1000 by 500 must give an aspect of 2 and a centre at (500, 250)
  // without touching the camera.
  world.Service<Renderer>().SetScreenSize({1000, 500});
  Vec3 s = cam->WorldToScreenPoint(cam->transform().position() + cam->transform().forward() * 10.0f);
  EXPECT_NEAR(s.x, 500, 1e-2f);
  EXPECT_NEAR(s.y, 250, 1e-2f);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

}  // namespace
}  // namespace eng
