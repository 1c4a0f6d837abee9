// CPU cost of a frame: 200 primitive models (culling, sorting, draw lists)
// and a HUD of 100 widgets drawn into ImGui draw lists. No GPU is needed;
// the backend here records the frame the way the window's backend would
// before it hands the lists to OpenGL.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveModel.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBar.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

// Walks in a circle and swings its legs, so every part's transform changes
// each frame as it does under the animator.
struct Wander : Component {
  float phase = 0;
  Vec3 centre{0};
  PrimitiveModel* model = nullptr;
  Transform* legs[2] = {};
  void Start() override {
    model = GetComponent<PrimitiveModel>();
    legs[0] = model->FindPart("LegBL");
    legs[1] = model->FindPart("LegBR");
  }
  void Update() override {
    phase += Time::deltaTime();
    transform().SetPosition(centre + Vec3(std::cos(phase), 0, std::sin(phase)) * 2.0f);
    transform().SetEulerAngles({0, -phase * Mathf::Rad2Deg, 0});
    for (int i = 0; i < 2; ++i)
      if (legs[i]) legs[i]->SetLocalEulerAngles({std::sin(phase * 6 + i * 3.14f) * 25, 0, 0});
  }
};

// Draws the overlays into an ImGui frame, as the window does after the scene.
struct RecordingBackend : RenderBackend {
  int items = 0;
  void DrawFrame(const FrameData& frame, const Renderer& renderer) override {
    items = static_cast<int>(frame.opaque.size() + frame.transparent.size());
    ImGui::NewFrame();
    renderer.DrawOverlays(ImGui::GetBackgroundDrawList());
    ImGui::Render();
  }
};

GameObject* Rect(World& w, GameObject* parent, const char* name, Vec2 at, Vec2 size) {
  GameObject* go = w.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = Vec2(0, 0);
  rt->pivot = Vec2(0, 0);
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return go;
}

struct Ranch {
  World world;
  Renderer& renderer = world.Service<Renderer>();
  RecordingBackend backend;
  ImGuiContext* imgui = nullptr;

  Ranch(int models, int widgets, bool moving) {
    Log::SetConsoleEnabled(false);
    renderer.followQuality = false;
    renderer.settings() = RenderSettings{};  // draw distance 300, blob shadows
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 8, 40});
    cam->transform().SetEulerAngles({-10, 0, 0});
    cam->AddComponent<Camera>();
    GameObject* ground = world.CreateGameObject("Terrain");
    auto* terrain = ground->AddComponent<MeshFilter>();
    terrain->terrainSize = 200;
    terrain->terrainHeight = 2;
    ground->AddComponent<MeshRenderer>();

    const char* keys[] = {"dinos/raptor", "dinos/trike",  "dinos/stego",    "dinos/brachio", "dinos/trex",
                          "dinos/ptero",  "dinos/plesio", "humans/villain", "props/tree",    "props/rock"};
    // A 20 x 10 field; the camera sees roughly two thirds of it.
    for (int i = 0; i < models; ++i) {
      GameObject* go = world.CreateGameObject("model");
      Vec3 at(-60 + (i % 20) * 6.0f, 0, 20 - (i / 20) * 8.0f);
      go->transform().SetPosition(at);
      go->AddComponent<PrimitiveModel>()->model = keys[i % 10];
      go->GetComponent<PrimitiveModel>()->EnsureBuilt();
      if (i % 10 < 7) go->AddComponent<WorldBar>()->SetFill(0.5f);
      if (moving) go->AddComponent<Wander>()->centre = at;
    }

    // HUD: rows of icon, bar back, bar fill and label; every fourth is a button.
    UiSystem& ui = world.Service<UiSystem>();
    ui.SetScreenSize({1280, 720});
    GameObject* canvas = world.CreateGameObject("HUD");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < widgets; ++i) {
      Vec2 at(10 + (i / 4 % 5) * 250.0f + (i % 4) * 55.0f, 10 + (i / 20) * 60.0f);
      GameObject* w = Rect(world, canvas, "w", at, {50, 40});
      if (i % 4 == 3) {
        w->AddComponent<Label>()->text = "<b>TQ</b> " + std::to_string(1000 + i);
      } else {
        w->AddComponent<Image>()->color = Color(0.2f, 0.6f, 0.3f, 0.9f);
        if (i % 4 == 0) w->AddComponent<Button>();
      }
    }

    imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1280, 720);
    io.IniFilename = nullptr;
    unsigned char* px;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    renderer.SetBackend(&backend);
    world.Step(1.0f / 60);
  }
  ~Ranch() {
    renderer.SetBackend(nullptr);
    ImGui::DestroyContext(imgui);
  }
};

// Culling and draw lists alone, models standing still.
void BM_BuildFrame(benchmark::State& state) {
  Ranch ranch(static_cast<int>(state.range(0)), 0, false);
  for (auto _ : state) benchmark::DoNotOptimize(ranch.renderer.BuildFrame().opaque.size());
  const FrameData& f = ranch.renderer.lastFrame();
  state.counters["shapes"] = f.considered;
  state.counters["drawn"] = static_cast<double>(f.opaque.size() + f.transparent.size());
  state.counters["bar_vertices"] = static_cast<double>(f.lines.size());
}
BENCHMARK(BM_BuildFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The whole frame: models walking and swinging their legs, the frame built,
// and a HUD of 100 widgets laid out and drawn into ImGui.
void BM_WholeFrame(benchmark::State& state) {
  Ranch ranch(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  for (auto _ : state) ranch.world.Step(1.0f / 60);
  state.counters["drawn"] = ranch.backend.items;
}
BENCHMARK(BM_WholeFrame)->Args({200, 0})->Args({200, 100})->Args({0, 100})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
