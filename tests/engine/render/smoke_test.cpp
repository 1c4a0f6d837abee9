// Opens a real window (Xvfb in CI), draws a small scene with a terrain,
// three models, a world bar and a UI panel with a label and a button, and
// checks the screenshot and a click.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/quality/QualitySettings.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveModel.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WorldBar.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Display.h"

namespace eng {
namespace {

// The stream is a temporary, closed at the end of the statement, so the file is complete when the
// function returns.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// A model of one big coloured shape, so its colour is easy to find on screen.
std::string OneShapeModel(const char* shape, const char* color) {
  // Centred at height 1 and 2 units tall, so the shape stands on the plane y = 0 and its middle is
  // easy to aim at.
  return std::string(R"({"parts": [{"name": "Body", "position": [0, 1, 0], "shapes": [{"shape": ")") + shape +
         R"(", "size": [2, 2, 2], "color": ")" + color + R"("}]}]})";
}

// The checks below depend on details here. Fog is off so it does not tint the sampled colours, the
// button is found by the name Play and is 200 wide in #fa00fa, and both labels have raycastTarget
// off, so a click on the text reaches the button under it.
const char* kScene = R"({
  "name": "Smoke",
  "objects": [
    {"id": "sun", "name": "Sun", "rotation": [-50, -30, 0],
     "components": [{"type": "SceneLighting", "fog": false}]},
    {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 4, 10], "rotation": [-15, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": "#87bfee"}]},
    {"id": "ground", "name": "Terrain",
     "components": [{"type": "MeshFilter", "terrainSize": 120, "terrainCells": 32, "terrainHeight": 0.5},
                    {"type": "MeshRenderer", "color": "#5c8a3a"}]},
    {"id": "red", "name": "Red", "position": [-4, 0, 0], "components": [{"type": "PrimitiveModel", "model": "test/red"}]},
    {"id": "green", "name": "Green", "position": [0, 0, -1], "components": [{"type": "PrimitiveModel", "model": "test/green"},
      {"type": "WorldBar", "offset": [0, 3, 0], "size": [2.5, 0.3], "fill": 0.6, "fillColor": "#ff2020", "backColor": "#101010"}]},
    {"id": "blue", "name": "Blue", "position": [4, 0, 0], "components": [{"type": "PrimitiveModel", "model": "test/blue"}]},
    {"id": "rope", "name": "Rope", "components": [{"type": "LineRenderer", "startWidth": 0.2, "endWidth": 0.2,
      "startColor": "#ffe000", "endColor": "#ffe000", "positions": [[-2.5, 2.6, 0], [-1, 2.6, -0.5], [2.5, 2.6, 0]]}]},
    {"id": "hud", "name": "HUD", "components": [{"type": "Canvas"}], "children": [
      {"id": "panel", "name": "Panel", "components": [
         {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "sizeDelta": [240, 160], "anchoredPosition": [20, -20]},
         {"type": "Image", "color": "#1e1e28dc"}],
       "children": [
         {"name": "Title", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 60]},
            {"type": "Label", "text": "<b>Dino</b> Ranch", "fontSize": 24, "alignment": "MiddleCenter", "raycastTarget": false}]},
         {"id": "play", "name": "Play", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
             "sizeDelta": [200, 60], "anchoredPosition": [0, -20]},
            {"type": "Image", "color": "#fa00fa"},
            {"type": "Button"}],
          "children": [
            {"name": "Text", "components": [
               {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               {"type": "Label", "text": "Play", "fontSize": 22, "alignment": "MiddleCenter", "raycastTarget": false}]}]}]}]}
  ]
})";

// Ints rather than bytes, so that failure messages print numbers and not characters.
struct Rgb {
  int r, g, b;
};
Rgb Pixel(const Bitmap& img, int x, int y) {
  std::uint8_t p[4];
  img.At(x, y, p);
  return {p[0], p[1], p[2]};
}

TEST(RenderSmokeTest, DrawsASceneWithUiAndSavesIt) {
  // Skips before any file is written or global state is changed.
  if (!HasDisplay()) GTEST_SKIP() << "no display (run through xvfb-run)";
  auto dir = std::filesystem::temp_directory_path() / ("render_smoke_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left.
  std::filesystem::remove_all(dir);
  Write(dir / "content/models/test/red.json", OneShapeModel("box", "#e02020"));
  Write(dir / "content/models/test/green.json", OneShapeModel("sphere", "#20d040"));
  Write(dir / "content/models/test/blue.json", OneShapeModel("cylinder", "#2040e0"));
  Write(dir / "content/scenes/smoke.json", kScene);
  auto oldRoot = Content::Root();
  Content::SetRoot(dir / "content");
  // The scene names its component types as strings, so the types have to be registered before it
  // is loaded.
  RegisterRuntimeTypes();
  RegisterRenderTypes();
  RegisterUiTypes();

  {
    // The inner scope ends the world and the window before the root is restored and the folder
    // deleted. The window is declared second and so is destroyed first, while the renderer it is
    // attached to still exists.
    World world;
    Window window;
    std::string error;
    WindowOptions options;
    options.width = 640;
    options.height = 480;
    // Steps need not wait for the display to refresh.
    options.vsync = false;
    ASSERT_TRUE(window.Open(options, error)) << error;
    Renderer& renderer = world.Service<Renderer>();
    // Has to come before the steps, since the render phase builds no frame without a backend.
    window.Attach(renderer);
    QualitySettings::Of(world).SetLevel(4);  // full resolution, shadow map
    SceneManager::Get().LoadSceneNow("Smoke");

    UiSystem& ui = world.Service<UiSystem>();
    // The panel and button are laid out against this size, and mouse positions arrive in the same
    // window coordinates.
    ui.SetScreenSize(window.windowSize());
    GameObject* play = GameObject::Find("Play");
    ASSERT_NE(play, nullptr);
    int clicks = 0;
    play->GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    for (int i = 0; i < 3; ++i) {
      // Events go to the UI before the step that draws it.
      ASSERT_TRUE(window.PollEvents([&](const SDL_Event& e) { ui.FeedSdlEvent(e); }));
      world.Step(1.0f / 60);
    }
    // The bar and the rope are not counted: they go into the frame's line vertices.
    EXPECT_EQ(renderer.lastFrame().opaque.size(), 4u) << "terrain and three model shapes";
    Bitmap shot;
    ASSERT_TRUE(window.ReadPixels(shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    ASSERT_TRUE(shot.SavePng(dir / "smoke.png", error)) << error;
    // Keeps a copy at the path in the variable, since the folder with the first one is deleted at
    // the end.
    if (const char* keep = std::getenv("DINO_SMOKE_SHOT")) shot.SavePng(keep, error);
    Bitmap reloaded;
    ASSERT_TRUE(Bitmap::Load(dir / "smoke.png", reloaded, error)) << error;
    // PNG is lossless, so saving and loading must give back the same bytes.
    EXPECT_EQ(reloaded.pixels, shot.pixels);

    // Not blank: the sky, the ground and the three models each show.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // Projected points index the bitmap directly, because both count y downward from the top left
    // corner.
    auto screen = [&](Vec3 world) {
      Vec3 s = cam->WorldToScreenPoint(world);
      return std::pair<int, int>(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The lit models are judged by ratios between channels, since shading changes their
    // brightness. The bar is 2.5 wide and 0.6 full, so its fill runs from x = -1.25 to 0.25 and
    // -0.8 lies inside it. The rope's second segment goes from x = -1, z = -0.5 to x = 2.5, z = 0;
    // at x = 1.5 it is 2.5 / 3.5 of the way along, which gives z = -0.14.
    struct Expect {
      const char* what;
      Vec3 at;
      // A plain function pointer, so the lambdas in the table cannot capture anything.
      bool (*looks)(Rgb);
    } expects[] = {
        {"red box", {-4, 1, 0}, [](Rgb c) { return c.r > 2 * c.g && c.r > 2 * c.b; }},
        {"green sphere", {0, 1, -1}, [](Rgb c) { return c.g > 2 * c.r && c.g > 1.5 * c.b; }},
        {"blue cylinder", {4, 1, 0}, [](Rgb c) { return c.b > 2 * c.r && c.b > 1.5 * c.g; }},
        {"bar fill", {-0.8f, 3, -1}, [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }},
        {"ground", {0, 0.6f, 6}, [](Rgb c) { return c.g > c.r && c.g > c.b; }},
        {"rope", {1.5f, 2.6f, -0.14f}, [](Rgb c) { return c.r > 200 && c.g > 180 && c.b < 80; }},
    };
    for (const Expect& e : expects) {
      auto [x, y] = screen(e.at);
      Rgb c = Pixel(shot, x, y);
      EXPECT_TRUE(e.looks(c)) << e.what << " at " << x << "," << y << " is " << c.r << "," << c.g << "," << c.b;
    }
    // Near the top right corner, clear of the models and of the panel, which covers x 20 to 260
    // and y 20 to 180.
    Rgb sky = Pixel(shot, 600, 8);
    EXPECT_TRUE(sky.b > 180 && sky.b > sky.r) << "sky is " << sky.r << "," << sky.g << "," << sky.b;
    // The button keeps its colour inside its rectangle, away from its label.
    const UiNode* node = ui.FindNode(play);
    ASSERT_NE(node, nullptr);
    UiQuad q = node->quad();
    // Corners 0 and 2 are opposite each other; min and max give the bounds whichever of them comes
    // first.
    Vec2 lo = glm::min(q[0], q[2]), hi = glm::max(q[0], q[2]);
    EXPECT_NEAR(hi.x - lo.x, 200, 1);
    // Insets of 5% and 10% are 10 and 6 pixels on a button of 200 by 60, near its corners and away
    // from the centred text. UI is not lit, so the colour must match #fa00fa exactly: 250, 0, 250.
    for (Vec2 f : {Vec2(0.05f, 0.1f), Vec2(0.95f, 0.1f), Vec2(0.05f, 0.9f), Vec2(0.95f, 0.9f)}) {
      Vec2 p = lo + (hi - lo) * f;
      Rgb c = Pixel(shot, static_cast<int>(p.x), static_cast<int>(p.y));
      EXPECT_TRUE(c.r == 250 && c.g == 0 && c.b == 250)
          << p.x << "," << p.y << " is " << c.r << "," << c.g << "," << c.b;
    }
    // A click from the window reaches the button.
    Vec2 centre = (lo + hi) * 0.5f;
    // A click takes a press and a release at the same spot. Both go through SDL's own queue, so
    // they travel the same path as real input.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(centre.x);
      e.button.y = static_cast<int>(centre.y);
      SDL_PushEvent(&e);
    }
    // Both events are delivered in this one call and the handler runs inside it, so the count can
    // be checked without another step.
    window.PollEvents([&](const SDL_Event& e) { ui.FeedSdlEvent(e); });
    EXPECT_EQ(clicks, 1);
  }
  // The root is shared by the process, so later tests would otherwise look in a deleted folder.
  Content::SetRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

TEST(RenderSmokeTest, LowerQualityDrawsSmallerWithTextures) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run through xvfb-run)";
  auto dir = std::filesystem::temp_directory_path() / ("render_smoke_tex_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "textures");
  Bitmap cyan;
  cyan.width = cyan.height = 2;
  // Four pixels of four bytes, all at 255. Clearing the first byte of each leaves green, blue and
  // alpha full.
  cyan.pixels.assign(16, 255);
  for (int i = 0; i < 4; ++i) cyan.pixels[i * 4] = 0;  // no red
  std::string error;
  ASSERT_TRUE(cyan.SavePng(dir / "textures/cyan.png", error)) << error;
  auto oldRoot = Content::Root();
  Content::SetRoot(dir);
  World world;
  Window window;
  WindowOptions options;
  options.width = 320;
  options.height = 240;
  ASSERT_TRUE(window.Open(options, error)) << error;
  Renderer& renderer = world.Service<Renderer>();
  window.Attach(renderer);
  QualitySettings::Of(world).SetLevel(0);  // half resolution, blob shadows off
  GameObject* camGo = world.CreateGameObject("cam");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  // Gives the texture as a path relative to the content root. Unlit material keeps shading out of
  // the result, so the pixels show the texture or the plain colour itself.
  auto addBox = [&](Vec3 at, const char* texture) {
    GameObject* box = world.CreateGameObject("box");
    box->transform().SetPosition(at);
    box->AddComponent<MeshFilter>()->primitive = "box";
    auto* r = box->AddComponent<MeshRenderer>();
    r->material.unlit = true;
    r->material.texture = texture;
  };
  addBox({-1, 0, -5}, "textures/cyan.png");
  addBox({1, 0, -5}, "textures/missing.png");  // logs once, draws plain colour
  // Created before the first step, because the textures are looked up when the boxes are drawn.
  LogCapture log;
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  // Two frames drew the box but only one message came, so the failed load is remembered.
  EXPECT_EQ(log.Count("missing.png"), 1);
  // The scene is drawn at 160 by 120 and stretched to the window's 320 by 240.
  EXPECT_FLOAT_EQ(renderer.lastFrame().resolutionScale, 0.5f);
  Bitmap shot;
  ASSERT_TRUE(window.ReadPixels(shot));
  EXPECT_EQ(shot.width, 320) << "the stretched scene fills the window";
  Camera* cam = Camera::main();
  auto at = [&](Vec3 p) {
    Vec3 s = cam->WorldToScreenPoint(p);
    return Pixel(shot, static_cast<int>(s.x), static_cast<int>(s.y));
  };
  // Aims half a unit in front of each box's centre, on the side toward the camera.
  Rgb textured = at({-1, 0, -4.5f}), plain = at({1, 0, -4.5f});
  EXPECT_TRUE(textured.r < 40 && textured.g > 200 && textured.b > 200)
      << textured.r << "," << textured.g << "," << textured.b;
  // The material's colour was left at its default, so the box without a usable texture comes out
  // white.
  EXPECT_TRUE(plain.r > 200 && plain.g > 200 && plain.b > 200) << plain.r << "," << plain.g << "," << plain.b;
  Content::SetRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
