// What a shop-sized panel costs per frame: layout and walk, a hit test, a
// tap, and drawing into an ImGui frame.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

// The anchors place the rect relative to its parent, and callers use sizeDelta for what the
// anchors leave open: the view passes {-100, -100} to sit inside a full stretch, while a card
// passes {0, 80} for its height.
GameObject* Rect(World& w, GameObject* parent, const char* name, Vec2 amin, Vec2 amax, Vec2 size) {
  GameObject* go = w.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = amin;
  rt->anchorMax = amax;
  rt->sizeDelta = size;
  return go;
}

// A scroll view of `rows` cards, each an image, a two-tag rich label and a button.
struct Shop {
  World world;
  // Has to stay declared after world: members are initialized in declaration order, and this
  // reference is taken from it.
  UiSystem& ui = world.Service<UiSystem>();
  explicit Shop(int rows) {
    Log::SetConsoleEnabled(false);
    ui.SetScreenSize({1280, 720});
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = Rect(world, canvas, "View", {0, 0}, {1, 1}, {-100, -100});
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Rect(world, view, "Content", {0, 0}, {1, 0}, {0, 0});
    content->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->spacing = 8;
    v->controlChildWidth = v->childForceExpandWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    scroll->content = content->GetComponent<RectTransform>();
    // Content starts with no height of its own, and the layout group and fitter derive it from the
    // cards. Twenty rows need 20 x 80 + 19 x 8 = 1752, far more than the 720-high screen, so both
    // benchmark sizes overflow the view.
    for (int i = 0; i < rows; ++i) {
      GameObject* card = Rect(world, content, "Card", {0, 0}, {0, 0}, {0, 80});
      card->AddComponent<Image>();
      card->AddComponent<Button>();
      GameObject* text = Rect(world, card, "Name", {0, 0}, {1, 1}, {-20, 0});
      auto* l = text->AddComponent<Label>();
      l->text = "<b>Raptor</b> <color=yellow>TQ " + std::to_string(100 + i) + "</color>";
      l->fontSize = 24;
    }
  }
};

void BM_LayoutAndWalk(benchmark::State& state) {
  Shop shop(static_cast<int>(state.range(0)));
  // The shop is built before the loop, so only the walk is timed. DoNotOptimize keeps the
  // otherwise unused size from being discarded along with the work behind it.
  for (auto _ : state) benchmark::DoNotOptimize(shop.ui.Walk().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutAndWalk)->Arg(20)->Arg(200);

void BM_Tap(benchmark::State& state) {
  Shop shop(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Press and release share pointer 0 and one position, so no drag movement comes between them.
    shop.ui.PointerDown(0, {640, 100});
    shop.ui.PointerUp(0, {640, 100});
  }
}
BENCHMARK(BM_Tap)->Arg(20)->Arg(200);

void BM_Draw(benchmark::State& state) {
  Shop shop(static_cast<int>(state.range(0)));
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // No platform backend runs here, so the display size must be set by hand before NewFrame.
  io.DisplaySize = ImVec2(1280, 720);
  unsigned char* px;
  int w, h;
  // Called for its side effect of building the font atlas, which no renderer backend does here;
  // the returned pixels and size are not used.
  io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  for (auto _ : state) {
    ImGui::NewFrame();
    shop.ui.Draw(ImGui::GetBackgroundDrawList(), {1280, 720});
    ImGui::EndFrame();
  }
  ImGui::DestroyContext(ctx);
}
BENCHMARK(BM_Draw)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
