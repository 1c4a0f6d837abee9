// What the shop and the pen panel cost on the game's own content, at home on
// the ranch: opening the shop with a card for every entry the game sells
// (fill, lay out and walk the panel, then close it again), and one frame of
// scrolling the pen's free-dino list with 200 owned dinos (move, lay out,
// walk and draw the panel) next to the same frame with only as many dinos
// as the list's view shows at once: the cards scrolled out of view should
// cost next to nothing.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "core/data/DinoDataSO.h"
#include "core/data/ShopDataSO.h"
#include "core/data/ShopItemKinds.h"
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

// The pen's list of free dinos, showing `count` cards once the frame has
// laid it out; null when the panel has no such list.
ScrollRect* ShowFreeDinos(one_road::Game& game, int count) {
  PlayerDinoManager& registry = *PlayerDinoManager::instance;
  const auto* pen = AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
  std::vector<const DinoDataSO*> species;
  for (const char* id : {"raptor", "trike", "stego", "raptor_alpha", "ptero", "brachio", "trike_king", "trex"})
    if (const DinoDataSO* d = AssetDatabase::Get().Find<DinoDataSO>(id); d && d->habitat == pen->habitat)
      species.push_back(d);
  auto shown = [&] {
    int n = 0;
    for (const OwnedDinoPtr& d : registry.GetAllReadyToShelterDino()) n += d->data->habitat == pen->habitat;
    return n;
  };
  for (int i = shown(); i < count; ++i) {
    OwnedDinoPtr dino;
    registry.AddDino(species[static_cast<size_t>(i) % species.size()], dino);
  }
  for (int extra = shown() - count; extra > 0; --extra) {
    auto free = registry.GetAllReadyToShelterDino();
    for (auto it = free.rbegin(); it != free.rend(); ++it)
      if ((*it)->data->habitat == pen->habitat) {
        registry.RemoveDino(*it);
        break;
      }
  }
  GeneralCanvasManager& hub = *GeneralCanvasManager::instance;
  hub.OpenPanelShelter(pen);
  hub.currentUIShelter->GetComponent<UIShelter>()->OpenSelectDinoTab();
  game.world.Step(one_road::kDt);
  ScrollRect* list = nullptr;
  for (ScrollRect* s : game.world.FindObjectsOfType<ScrollRect>())
    if (s->gameObject()->name() == "Free Dinos") list = s;
  if (list) game.world.Service<UiSystem>().RebuildLayout();
  return list;
}

// How many cards of the list the view can show at once, at any scroll.
int CardsInView(UiSystem& ui, ScrollRect* list) {
  const UiRect view = list->GetComponent<RectTransform>()->screenRect();
  int most = 0;
  for (float y = 0; y <= 7000; y += 8) {
    list->SetContentPosition({0, -y});
    ui.RebuildLayout();
    int n = 0;
    for (Transform* card : list->content->transform().children()) {
      const UiRect r = card->gameObject()->GetComponent<RectTransform>()->screenRect();
      n += r.Intersect(view).width > 0 && r.Intersect(view).height > 0;
    }
    most = std::max(most, n);
  }
  list->SetContentPosition({0, 0});
  return most;
}

// Frames of scrolling the list up and down: move, lay out, walk and draw.
void ScrollFrames(benchmark::State& state, one_road::Game& game, ScrollRect* list) {
  UiSystem& ui = game.world.Service<UiSystem>();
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

int cardsInView = 0;

void BM_ScrollPenDinoListWith200Dinos(benchmark::State& state) {
  one_road::Game& game = Home();
  ScrollRect* list = ShowFreeDinos(game, 200);
  if (!list) {
    state.SkipWithError("no free-dino list");
    return;
  }
  if (cardsInView == 0) cardsInView = CardsInView(game.world.Service<UiSystem>(), list);
  ScrollFrames(state, game, list);
}
BENCHMARK(BM_ScrollPenDinoListWith200Dinos)->Unit(benchmark::kMicrosecond);

// The floor: the same list holding only as many dinos as its view shows at
// once, so every card is a visible row.
void BM_ScrollPenDinoListVisibleRowsOnly(benchmark::State& state) {
  one_road::Game& game = Home();
  if (cardsInView == 0) {
    ScrollRect* full = ShowFreeDinos(game, 200);
    if (full) cardsInView = CardsInView(game.world.Service<UiSystem>(), full);
  }
  ScrollRect* list = ShowFreeDinos(game, cardsInView);
  if (!list || cardsInView == 0) {
    state.SkipWithError("no free-dino list");
    return;
  }
  ScrollFrames(state, game, list);
}
BENCHMARK(BM_ScrollPenDinoListVisibleRowsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("200-dino list frame / a frame of its visible rows only", "BM_ScrollPenDinoListWith200Dinos",
                      "BM_ScrollPenDinoListVisibleRowsOnly");
  benchmark::Shutdown();
  return 0;
}
