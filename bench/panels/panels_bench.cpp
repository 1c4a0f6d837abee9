// What the shop and the pen panel cost on the game's own content, at home on
// the ranch: opening the shop with a card for every entry the game sells
// (fill, lay out and walk the panel, then close it again), and one frame of
// scrolling the pen's free-dino list with 200 owned dinos (move, lay out,
// walk and draw the panel).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

#include "core/data/ShopDataSO.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "panels/UIShelter.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/scenario/OneRoad.h"
#include "ui/GeneralCanvasManager.h"

namespace {

using namespace eng;

// One run of the game at home, kept for every benchmark.
one_road::Game& Home() {
  static std::unique_ptr<one_road::Game> game = [] {
    Log::SetConsoleEnabled(false);
    auto g = std::make_unique<one_road::Game>(one_road::FreshDir("dino_panels_bench"));
    g->RunUntil([&] { return g->scene() == SceneHandlerManager::kHomeSceneName; }, 10);
    g->Run(2.5f);
    return g;
  }();
  return *game;
}

void BM_OpenShopWithEveryCard(benchmark::State& state) {
  one_road::Game& game = Home();
  UiSystem& ui = game.world.Service<UiSystem>();
  ShopDataSO everything;
  everything.id = "bench_everything";
  everything.shopName = "Everything";
  for (const ShopItemDataSO* entry : AssetDatabase::Get().All<ShopItemDataSO>())
    everything.shopItems.push_back(AssetRef<ShopItemDataSO>(entry));
  GeneralCanvasManager& hub = *GeneralCanvasManager::instance;
  for (auto _ : state) {
    hub.OpenShopPanel(&everything, false);
    benchmark::DoNotOptimize(ui.Walk().size());
    hub.currentUIPanelShop->SetActive(false);
    game.world.Step(one_road::kDt);  // the closed panel's cards go
  }
  state.counters["cards"] = static_cast<double>(everything.shopItems.size());
}
BENCHMARK(BM_OpenShopWithEveryCard)->Unit(benchmark::kMillisecond);

void BM_ScrollPenDinoListWith200Dinos(benchmark::State& state) {
  one_road::Game& game = Home();
  UiSystem& ui = game.world.Service<UiSystem>();
  PlayerDinoManager& registry = *PlayerDinoManager::instance;
  const char* species[] = {"raptor", "trike", "stego", "raptor_alpha", "ptero", "brachio", "trike_king", "trex"};
  for (int i = static_cast<int>(registry.dinos.size()); i < 200; ++i) {
    OwnedDinoPtr dino;
    registry.AddDino(AssetDatabase::Get().Find<DinoDataSO>(species[i % 8]), dino);
  }
  GeneralCanvasManager& hub = *GeneralCanvasManager::instance;
  hub.OpenPanelShelter(AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1"));
  hub.currentUIShelter->GetComponent<UIShelter>()->OpenSelectDinoTab();
  game.world.Step(one_road::kDt);
  ScrollRect* list = nullptr;
  for (ScrollRect* s : game.world.FindObjectsOfType<ScrollRect>())
    if (s->gameObject()->name() == "Free Dinos") list = s;
  if (!list) {
    state.SkipWithError("no free-dino list");
    return;
  }
  for (int i = 0; i < 3; ++i) ui.RebuildLayout();
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1280, 720);
  unsigned char* px;
  int w, h;
  io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  float y = 0, step = 24;
  for (auto _ : state) {
    y += step;
    if (y > 6000 || y < 0) step = -step;
    list->SetContentPosition({0, -y});
    ImGui::NewFrame();
    ui.Draw(ImGui::GetBackgroundDrawList(), {1280, 720});
    ImGui::EndFrame();
  }
  ImGui::DestroyContext(ctx);
  state.counters["cards"] = static_cast<double>(list->content->transform().children().size());
}
BENCHMARK(BM_ScrollPenDinoListWith200Dinos)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
