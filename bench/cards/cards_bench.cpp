// What opening the dex costs at the ranch: the hub shows the panel, its rows
// are drawn again from the owned dinos and the next game frame (simulation,
// UI layout and the UI drawn into an ImGui frame) runs, then the panel is
// closed. Measured with no owned dinos and with 200 of them.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "core/databases/DinoDatabase.h"
#include "engine/ui/UiSystem.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/scenario/OneRoad.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/cards/UIDinoDex.h"

namespace {

using namespace eng;

struct Ranch {
  std::filesystem::path dir = one_road::FreshDir("dino_cards_bench");
  one_road::Game game{dir};
  ImGuiContext* imgui = ImGui::CreateContext();
  Ranch() {
    Log::SetConsoleEnabled(false);
    game.world.Service<UiSystem>().SetScreenSize({1280, 720});
    game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10);
    game.Run(2.0f);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1280, 720);
    unsigned char* px;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  }
  ~Ranch() {
    ImGui::DestroyContext(imgui);
    std::filesystem::remove_all(dir);
  }
  void Frame() {
    game.world.Step(one_road::kDt);
    ImGui::NewFrame();
    game.world.Service<UiSystem>().Draw(ImGui::GetBackgroundDrawList(), {1280, 720});
    ImGui::EndFrame();
  }
};

void BM_OpenDex(benchmark::State& state) {
  const int owned = static_cast<int>(state.range(0));
  Ranch ranch;
  PlayerDinoManager* dinos = PlayerDinoManager::instance.get();
  GeneralCanvasManager* hub = GeneralCanvasManager::instance.get();
  DinoDatabase* database = DinoDatabase::instance.get();
  if (!dinos || !hub || !database || database->allDinoData.empty()) {
    state.SkipWithError("no ranch to open the dex in");
    return;
  }
  // Owned dinos of every species but the last, so each row's owned test
  // looks through the whole list at least once.
  const size_t kinds = database->allDinoData.size() - 1;
  for (int i = 0; i < owned; ++i) dinos->AddDino(database->allDinoData[static_cast<size_t>(i) % kinds].get());
  ranch.game.Run(4.0f);  // the owned-dino writes have gone out
  hub->OpenDinoDex();
  ranch.Frame();  // the rows are made on the first open
  GameObject* panel = hub->currentUIDinoDex.get();
  if (!panel || !panel->GetComponent<UIDinoDex>()) {
    state.SkipWithError("the dex did not open");
    return;
  }
  for (auto _ : state) {
    panel->SetActive(false);
    hub->OpenDinoDex();
    ranch.Frame();
  }
  state.SetLabel(std::to_string(dinos->dinos.size()) + " owned dinos");
}
BENCHMARK(BM_OpenDex)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
