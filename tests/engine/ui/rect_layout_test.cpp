#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

using namespace uitest;

void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// A canvas scaled to a 1280 x 720 reference, seen on two screens: anchored
// widgets keep their place relative to corners and edges, and their canvas
// sizes scale by the factor (1 and 1.5).
TEST(RectLayoutTest, AnchoredRectsAtTwoScreenSizes) {
  struct Screen {
    Vec2 size;
    float scale;
  };
  const Screen screens[] = {{{1280, 720}, 1.0f}, {{1920, 1080}, 1.5f}};
  struct Case {
    const char* name;
    Place place;
    UiRect inCanvas;  // expected rect in canvas units, top-left origin, at the reference size
  };
  const Case cases[] = {
      // Stretched over the whole canvas with 20-unit margins.
      {"panel", {{0, 0}, {1, 1}, {-40, -40}, {0, 0}}, {20, 20, 1240, 680}},
      // Pinned to the bottom-right corner, pivot there too, 10 units in.
      {"corner", {{1, 1}, {1, 1}, {80, 40}, {-10, -10}, {1, 1}}, {1190, 670, 80, 40}},
      // Centred, moved 100 right and 50 down.
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 50}}, {640, 360, 200, 100}},
      // Stretched across the top edge, 60 high.
      {"top bar", {{0, 0}, {1, 0}, {0, 60}, {0, 0}, {0.5f, 0}}, {0, 0, 1280, 60}},
  };
  for (const Screen& s : screens) {
    World world;
    UiSystem& ui = world.Service<UiSystem>();
    ui.SetScreenSize(s.size);
    GameObject* canvas = MakeCanvas(world);
    Canvas* c = canvas->GetComponent<Canvas>();
    c->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    c->referenceResolution = {1280, 720};
    EXPECT_FLOAT_EQ(c->effectiveScaleFactor(), s.scale);
    for (const Case& k : cases) {
      GameObject* go = MakeRect(world, canvas, k.name, k.place);
      // Same widget in canvas units at either size; the screen rect scales.
      UiRect want{k.inCanvas.x * s.scale, k.inCanvas.y * s.scale, k.inCanvas.width * s.scale,
                  k.inCanvas.height * s.scale};
      ExpectRect(go->GetComponent<RectTransform>()->screenRect(), want,
                 std::string(k.name) + " on " + std::to_string(int(s.size.x)));
    }
  }
}

TEST(RectLayoutTest, ScreenSizeChangesAnchoredLayoutNotFixedPixelLayout) {
  World world;
  UiSystem& ui = world.Service<UiSystem>();
  GameObject* canvas = MakeCanvas(world);
  auto* rt =
      MakeRect(world, canvas, "right", {{1, 0.5f}, {1, 0.5f}, {100, 100}, {-50, 0}})->GetComponent<RectTransform>();
  ui.SetScreenSize({800, 600});
  ExpectRect(rt->screenRect(), {700, 250, 100, 100}, "800x600");
  ui.SetScreenSize({1000, 400});
  ExpectRect(rt->screenRect(), {900, 150, 100, 100}, "1000x400");
}

TEST(RectLayoutTest, ScreenPointToLocalPointFollowsNestingScaleAndRotation) {
  World world;
  world.Service<UiSystem>().SetScreenSize({1000, 1000});
  GameObject* canvas = MakeCanvas(world);
  canvas->GetComponent<Canvas>()->scaleFactor = 2;  // 500 x 500 canvas units
  GameObject* panel = MakeRect(world, canvas, "panel", {{0, 0}, {0, 0}, {200, 200}, {100, 100}, {0.5f, 0.5f}});
  GameObject* inner = MakeRect(world, panel, "inner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}});
  auto* rt = inner->GetComponent<RectTransform>();
  rt->SetScale({2, 2});
  rt->SetRotation(90);

  // The panel's centre is at canvas (100, 100) = screen (200, 200).
  EXPECT_NEAR(rt->screenPosition().x, 200, 1e-3);
  EXPECT_NEAR(rt->screenPosition().y, 200, 1e-3);
  // Turned a quarter counter-clockwise and doubled: local +x points up the
  // screen at 2 (scale) x 2 (canvas) points per unit.
  Vec2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(rt, {200, 160}, local));
  EXPECT_NEAR(local.x, 10, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  EXPECT_TRUE(rt->ContainsScreenPoint({200, 170}));
  EXPECT_FALSE(rt->ContainsScreenPoint({240, 200}));  // 10 local units right is off the 20-high rect
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(nullptr, {0, 0}, local));
}

TEST(RectLayoutTest, ReparentKeepsScreenPositionAcrossCanvases) {
  World world;
  world.Service<UiSystem>().SetScreenSize({800, 600});
  GameObject* a = MakeCanvas(world, "A");
  GameObject* b = MakeCanvas(world, "B");
  b->GetComponent<Canvas>()->scaleFactor = 0.5f;
  GameObject* holder = MakeRect(world, a, "holder", {{0, 0}, {0, 0}, {100, 100}, {300, 200}});
  GameObject* coin = MakeRect(world, holder, "coin", {{0, 0}, {0, 0}, {10, 10}, {5, 5}});
  auto* rt = coin->GetComponent<RectTransform>();
  Vec2 before = rt->screenPosition();
  rt->SetParent(b->GetComponent<RectTransform>());
  EXPECT_EQ(coin->transform().parent(), &b->transform());
  EXPECT_NEAR(rt->screenPosition().x, before.x, 1e-3);
  EXPECT_NEAR(rt->screenPosition().y, before.y, 1e-3);
  Vec2 kept = rt->anchoredPosition;
  rt->SetParent(holder->GetComponent<RectTransform>(), false);
  EXPECT_EQ(rt->anchoredPosition, kept);  // placed by its own fields in the new parent
  EXPECT_NE(rt->screenPosition(), before);
}

TEST(RectLayoutTest, WorldSpaceCanvasMapsThroughTheProjector) {
  World world;
  UiSystem& ui = world.Service<UiSystem>();
  GameObject* canvas = world.CreateGameObject("bar");
  Canvas* c = canvas->AddComponent<Canvas>();
  c->renderMode = CanvasRenderMode::WorldSpace;
  auto* crt = canvas->GetComponent<RectTransform>();
  crt->sizeDelta = {100, 20};
  canvas->transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 1 m x 0.2 m
  canvas->transform().SetLocalPosition({0, 2, 0});
  GameObject* fill = MakeRect(world, canvas, "fill", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}});
  EXPECT_FALSE(c->hasScreenMapping());  // no camera yet: nothing shows
  EXPECT_EQ(ui.Raycast({400, 300}), nullptr);

  // The main camera 5 m back, looking at the bar: its centre is mid-screen.
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 2, 5});
  camObj->AddComponent<Camera>();
  world.Service<Renderer>().SetScreenSize({800, 600});
  ASSERT_TRUE(c->hasScreenMapping());
  Vec2 mid = crt->screenPosition();
  EXPECT_NEAR(mid.x, 400, 0.5f);
  EXPECT_NEAR(mid.y, 300, 0.5f);
  // With the camera turned round the bar is behind it and not shown.
  camObj->transform().SetEulerAngles({0, 180, 0});
  EXPECT_FALSE(c->hasScreenMapping());
  world.Destroy(camObj);

  // A plain orthographic look down -Z: 100 points per metre around (400, 300).
  ui.SetWorldProjector([](Vec3 p, Vec2& s) {
    s = {400 + p.x * 100, 300 - p.y * 100};
    return true;
  });
  UiRect r = fill->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.x, 350, 1e-2);
  EXPECT_NEAR(r.width, 50, 1e-2);
  EXPECT_NEAR(r.y, 90, 1e-2);  // 2 m up, 0.1 m half-height
  EXPECT_NEAR(r.height, 20, 1e-2);
  Vec2 local;
  ASSERT_TRUE(crt->ScreenPointToLocalPoint({400, 100}, local));
  EXPECT_NEAR(local.x, 0, 1e-2);
  EXPECT_NEAR(local.y, 0, 1e-2);
}

}  // namespace
}  // namespace eng
