/*
 * Checks how the renderer turns a world's components into the lists of a frame. Most tests place
 * objects through the fixture, call BuildFrame and read the FrameData it returns: opaque and
 * transparent items, line vertices, lighting and counters. Settings and component state are read
 * again at each build, so a test can change one thing and build again. World::Step runs the same
 * work through an attached backend, and two tests call BuildRibbon directly, without a world.
 */
#include <gtest/gtest.h>

#include "engine/quality/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBar.h"

namespace eng {
namespace {

// A camera at the origin looking down -Z, and helpers to place boxes.
struct FrameFixture : ::testing::Test {
  // The renderer and camera pointers below point into this world, so they are usable only from
  // SetUp until the fixture ends.
  World world;
  Renderer* renderer = nullptr;
  Camera* cam = nullptr;
  MeshPtr box = Primitives::Box();
  MeshPtr sphere = Primitives::Sphere();

  void SetUp() override {
    renderer = &world.Service<Renderer>();
    // With this off, the values a test writes into settings() decide the frame. When it is on, the
    // quality level decides them.
    renderer->followQuality = false;
    renderer->settings() = RenderSettings{};
    GameObject* go = world.CreateGameObject("Main Camera");
    // The tag is what makes this the camera of the frame; a Camera component alone is not enough.
    go->SetTag("MainCamera");
    cam = go->AddComponent<Camera>();
  }

  // Accepts a null mesh, which gives a renderer with nothing to draw. An alpha below one in the
  // colour sends the item to the transparent list.
  MeshRenderer* Place(const char* name, Vec3 at, MeshPtr mesh, Color color = Color::White()) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    r->material.color = color;
    return r;
  }

  // Finds the names by comparing model matrices exactly, and keeps the order of the items. Two
  // renderers with the same transform would both be reported for each item, so objects in one test
  // need distinct positions.
  std::vector<std::string> DrawnNames(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const auto& it : items)
      for (MeshRenderer* r : renderer->meshRenderers())
        if (r->transform().localToWorldMatrix() == it.model) out.push_back(r->gameObject()->name());
    return out;
  }
};

TEST_F(FrameFixture, CullsWhatTheCameraCannotSee) {
  Place("ahead", {0, 0, -10}, box);
  Place("behind", {0, 0, 10}, box);
  Place("far left", {-200, 0, -10}, box);
  Place("beyond draw distance", {0, 0, -400}, box);
  Place("edge overlapping", {0, 0, -300.4f}, box);  // its bounds reach inside the draw distance
  Place("inactive", {0, 0, -12}, box)->gameObject()->SetActive(false);
  Place("disabled", {0, 0, -14}, box)->SetEnabled(false);
  Place("no mesh", {0, 0, -16}, nullptr);
  const FrameData& f = renderer->BuildFrame();
  ASSERT_TRUE(f.hasCamera);
  auto names = DrawnNames(f.opaque);
  // This test is about which items survive, not their order, so the names are sorted before
  // comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ahead", "edge overlapping"}));
  EXPECT_EQ(f.considered, 6);  // the inactive and disabled ones are not registered
  // Six considered less two drawn: behind, far left, beyond draw distance, and the one without a
  // mesh, which counts as culled.
  EXPECT_EQ(f.culled, 4);
}

TEST_F(FrameFixture, OpaqueGroupedByMeshTransparentFarToNear) {
  Place("box1", {0, 0, -5}, box);
  Place("sphere1", {1, 0, -6}, sphere);
  Place("box2", {2, 0, -7}, box);
  Place("glass near", {0, 0, -4}, box, Color(1, 1, 1, 0.5f));
  Place("glass far", {0, 0, -20}, box, Color(1, 1, 1, 0.5f));
  const FrameData& f = renderer->BuildFrame();
  ASSERT_EQ(f.opaque.size(), 3u);
  // Either group may come first: box, box, sphere or sphere, box, box. A sphere between the boxes
  // would fail both this check and the next.
  EXPECT_TRUE(f.opaque[0].mesh == f.opaque[1].mesh || f.opaque[1].mesh == f.opaque[2].mesh);
  EXPECT_NE(f.opaque[0].mesh, f.opaque[2].mesh);
  // Blending needs what lies behind to be drawn first. The near pane was placed first, so
  // insertion order would give the wrong answer here.
  EXPECT_EQ(DrawnNames(f.transparent), (std::vector<std::string>{"glass far", "glass near"}));
}

TEST_F(FrameFixture, QualityLevelPullsInTheDrawDistanceAndFog) {
  renderer->followQuality = true;
  Place("at 100 m", {0, 0, -100}, box);
  auto& quality = QualitySettings::Of(world);
  // The level is also the index into Presets(). The box at 100 m is out of reach at level 0 and
  // within reach at level 4.
  struct Case {
    int level;
    size_t drawn;
  } cases[] = {{0, 0}, {4, 1}};
  for (const Case& c : cases) {
    quality.SetLevel(c.level);
    const FrameData& f = renderer->BuildFrame();
    const QualityPreset& p = QualitySettings::Presets()[c.level];
    EXPECT_EQ(f.opaque.size(), c.drawn) << "level " << c.level;
    // The shorter of the preset's distance and the camera's far plane wins.
    EXPECT_FLOAT_EQ(f.drawDistance, std::min(p.drawDistance, cam->farClipPlane));
    EXPECT_FLOAT_EQ(f.resolutionScale, p.resolutionScale);
    // Fog that ended past the draw distance would let objects vanish while still partly visible.
    EXPECT_LE(f.lighting.fogEnd, f.drawDistance);
    EXPECT_EQ(f.lighting.fog, p.fogEnabled);
  }
}

TEST_F(FrameFixture, BrokenSettingsStayUsable) {
  Place("ahead", {0, 0, -10}, box);
  renderer->settings().resolutionScale = NAN;
  renderer->settings().drawDistance = -5;
  renderer->settings().fogStart = 1000;
  const FrameData& f = renderer->BuildFrame();
  // NaN falls back to full scale. The box 10 units ahead is still drawn, so the negative draw
  // distance was replaced as well, and the fog start was brought back to no more than its end.
  EXPECT_EQ(f.resolutionScale, 1.0f);
  EXPECT_EQ(f.opaque.size(), 1u);
  EXPECT_LE(f.lighting.fogStart, f.lighting.fogEnd);
  renderer->settings().resolutionScale = 0.01f;
  // A finite scale that is too small is raised to the floor of 0.25 instead of falling back to 1.
  EXPECT_EQ(renderer->BuildFrame().resolutionScale, 0.25f);
}

TEST_F(FrameFixture, NoMainCameraStillGivesAClearFrame) {
  Place("ahead", {0, 0, -10}, box);
  // The Camera component stays in place; losing the tag alone leaves the frame without a camera,
  // and the registered box is not listed.
  cam->gameObject()->SetTag("Untagged");
  const FrameData& f = renderer->BuildFrame();
  EXPECT_FALSE(f.hasCamera);
  EXPECT_TRUE(f.opaque.empty());
}

// Renderers leave the lists when disabled, deactivated with a parent or
// destroyed, so no frame ever reads a freed component.
TEST_F(FrameFixture, RegistrationFollowsTheLifecycle) {
  GameObject* parent = world.CreateGameObject("herd");
  MeshRenderer* a = Place("a", {0, 0, -5}, box);
  MeshRenderer* b = Place("b", {0, 0, -6}, box);
  a->transform().SetParent(&parent->transform());
  EXPECT_EQ(renderer->meshRenderers().size(), 2u);
  // Deactivating the parent takes its child off the list at once, with no step between.
  parent->SetActive(false);
  EXPECT_EQ(renderer->meshRenderers(), std::vector<MeshRenderer*>{b});
  parent->SetActive(true);
  world.Destroy(b->gameObject());
  // Destruction is checked only after a step, unlike SetActive above.
  world.Step(0.02f);
  EXPECT_EQ(renderer->meshRenderers(), std::vector<MeshRenderer*>{a});
  EXPECT_EQ(renderer->BuildFrame().opaque.size(), 1u);
}

// The render phase builds and hands over a frame only while a backend is attached.
TEST_F(FrameFixture, RenderPhaseDrawsThroughTheBackend) {
  // Lives on the test's stack while the world belongs to the fixture, so it must be detached
  // before the test returns or the renderer would keep a dangling pointer.
  struct Recorder : RenderBackend {
    int frames = 0;
    size_t items = 0;
    void DrawFrame(const FrameData& f, const Renderer&) override {
      ++frames;
      items = f.opaque.size();
    }
  } backend;
  Place("ahead", {0, 0, -10}, box);
  world.Step(0.02f);
  EXPECT_EQ(renderer->lastFrame().considered, 0) << "headless frames are not built";
  renderer->SetBackend(&backend);
  world.Step(0.02f);
  world.Step(0.02f);
  // One frame for each step with the backend attached; the step before attaching and the one after
  // detaching add none.
  EXPECT_EQ(backend.frames, 2);
  EXPECT_EQ(backend.items, 1u);
  renderer->SetBackend(nullptr);
  world.Step(0.02f);
  EXPECT_EQ(backend.frames, 2);
}

TEST(RibbonTest, FacesTheCameraWithTheGivenWidths) {
  std::vector<ColorVertex> out;
  std::vector<Vec3> pts{{0, 0, -5}, {1, 0, -5}, {2, 0, -5}};
  // Width runs from 0.2 to 0.4 and colour from red to blue along the points. The eye at (1, 0, 0)
  // sits straight in front of the middle point.
  BuildRibbon(pts, false, 0.2f, 0.4f, Color(1, 0, 0), Color(0, 0, 1), Vec3(1, 0, 0), Vec3(1, 0, 0), out);
  ASSERT_EQ(out.size(), 12u);  // two segments of two triangles
  // First quad: left0, right0, right1, left0, right1, left1.
  EXPECT_NEAR(glm::length(out[1].position - out[0].position), 0.2f, 1e-5f);
  // Point 1 is half of the way along: 0.2 + 0.5 * (0.4 - 0.2) = 0.3, measured from right1 to
  // left1.
  EXPECT_NEAR(glm::length(out[2].position - out[5].position), 0.3f, 1e-5f);  // halfway widens
  // The ribbon spans perpendicular to the view (camera on +Z side of the line): along Y.
  EXPECT_NEAR(std::fabs((out[1].position - out[0].position).y), 0.2f, 1e-5f);
  EXPECT_EQ(out[0].color, Color(1, 0, 0));
}

TEST(RibbonTest, DegenerateInputs) {
  struct Case {
    const char* what;
    std::vector<Vec3> pts;
    bool loop;
    // Six for each segment left after dropping bad points. Five points with two repeats leave two
    // segments, so 12. A loop of three points has three segments, so 18, and a last point equal to
    // the first adds no fourth.
    size_t vertices;
  } cases[] = {
      {"empty", {}, false, 0},
      {"one point", {{0, 0, 0}}, false, 0},
      {"all the same point", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, false, 0},
      {"repeats dropped", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false, 12},
      {"not-a-number dropped", {{0, 0, 0}, {NAN, 0, 0}, {1, 0, 0}}, false, 6},
      {"loop closes", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true, 18},
      {"loop already closed", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, true, 18},
  };
  for (const Case& c : cases) {
    std::vector<ColorVertex> out;
    BuildRibbon(c.pts, c.loop, 0.1f, 0.1f, Color(), Color(), Vec3(0, 0, 10), Vec3(1, 0, 0), out);
    EXPECT_EQ(out.size(), c.vertices) << c.what;
    for (const auto& v : out) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << c.what;
  }
  // Looking straight along the line still gives a visible width.
  std::vector<ColorVertex> out;
  // Here the line and the view direction are parallel, so their cross product is zero and cannot
  // give the sideways direction.
  BuildRibbon({{0, 0, -1}, {0, 0, -2}}, false, 0.1f, 0.1f, Color(), Color(), Vec3(0, 0, 0), Vec3(1, 0, 0), out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NEAR(glm::length(out[1].position - out[0].position), 0.1f, 1e-5f);
}

TEST_F(FrameFixture, LineRendererInLocalSpaceFollowsItsObject) {
  GameObject* go = world.CreateGameObject("rope");
  go->transform().SetPosition({0, 0, -10});
  LineRenderer* line = go->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  // The count comes first, because SetPosition ignores an index past it and does not grow the
  // line.
  line->SetPositionCount(2);
  line->SetPosition(0, {-1, 0, 0});
  line->SetPosition(1, {1, 0, 0});
  line->SetPosition(5, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(7), Vec3(0));
  const FrameData& f = renderer->BuildFrame();
  ASSERT_EQ(f.lines.size(), 6u);
  // The line runs along X and is seen from +Z, so its width spreads along Y and each vertex keeps
  // the object's depth.
  for (const auto& v : f.lines) EXPECT_NEAR(v.position.z, -10, 1e-4f);
  line->SetEnabled(false);
  EXPECT_TRUE(renderer->BuildFrame().lines.empty());
}

TEST_F(FrameFixture, WorldBarFillsFromTheLeft) {
  GameObject* go = world.CreateGameObject("dino");
  go->transform().SetPosition({0, 0, -10});
  WorldBar* bar = go->AddComponent<WorldBar>();
  bar->size = {2, 0.2f};
  // The fill is held between 0 and 1, and NaN reads as empty. The back takes one quad of 6
  // vertices; the fill adds another 6 only when it is above zero.
  struct Case {
    float set;
    float fill;
    size_t vertices;
  } cases[] = {{0.25f, 0.25f, 12}, {-3, 0, 6}, {7, 1, 12}, {NAN, 0, 6}};
  for (const Case& c : cases) {
    bar->SetFill(c.set);
    EXPECT_FLOAT_EQ(bar->fill(), c.fill);
    const FrameData& f = renderer->BuildFrame();
    ASSERT_EQ(f.lines.size(), c.vertices) << c.set;
    // The first two vertices are the left and right ends of the back's bottom edge.
    float backLeft = f.lines[0].position.x, backRight = f.lines[1].position.x;
    EXPECT_NEAR(backRight - backLeft, 2, 1e-4f);
    if (c.vertices == 12) {
      EXPECT_NEAR(f.lines[6].position.x, backLeft, 1e-3f);
      // A fill of 0.25 on a bar 2 wide gives 0.5, starting at the same left end as the back.
      EXPECT_NEAR(f.lines[7].position.x - f.lines[6].position.x, 2 * c.fill, 1e-3f);
      EXPECT_EQ(f.lines[6].color, bar->fillColor);
    }
    // The object is at height 0 and the bar is 0.2 high, so its bottom edge lies 0.1 below the
    // offset.
    EXPECT_NEAR(f.lines[0].position.y, bar->offset.y - 0.1f, 1e-4f);
  }
  bar->SetFill(5, 0);  // a zero maximum reads as empty, not a division by zero
  EXPECT_EQ(bar->fill(), 0);
}

}  // namespace
}  // namespace eng
