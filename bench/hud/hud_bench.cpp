// What the player HUD costs a frame at the ranch: the whole game frame
// (simulation, UI layout and the UI drawn into an ImGui frame) with every
// HUD widget live and changing (wallets, bars, the stick held), against the
// same frame with the HUD switched off; the ratio of the two is the HUD's
// share of a frame.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "bench/RatioReporter.h"
#include "economy/CurrencyManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "player/PlayerHungerManager.h"
#include "player/PlayerProgressionManager.h"
#include "tests/scenario/OneRoad.h"
#include "ui/hud/UIOnScreenStick.h"

namespace {

using namespace eng;

struct Ranch {
  std::filesystem::path dir = one_road::FreshDir("dino_hud_bench");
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

void BM_RanchFrame(benchmark::State& state) {
  const bool hud = state.range(0) != 0;
  Ranch ranch;
  GameObject* hudRoot = nullptr;
  for (const auto& go : ranch.game.world.objects())
    if (go->name() == "Player HUD") hudRoot = go.get();
  if (!hudRoot) {
    state.SkipWithError("no HUD in the ranch");
    return;
  }
  hudRoot->SetActive(hud);
  Input& input = Input::Get();
  if (hud) {
    // A thumb held on the stick, wobbling inside its dead zone: the stick
    // widget follows it every frame while the player stands still, as the
    // player does in the case without the HUD, so the two frames differ by
    // the HUD alone (a walking player changes what the rest of the frame
    // costs).
    Vec2 c = ranch.game.world.FindObjectOfType<UIOnScreenStick>()->stick()->rect().center();
    input.TouchDown(1, c);
    input.TouchMove(1, c + Vec2(1, -1));
  }
  CurrencyManager* wallet = CurrencyManager::instance.get();
  PlayerHungerManager* hunger = PlayerHungerManager::instance.get();
  PlayerProgressionManager* progress = PlayerProgressionManager::instance.get();
  for (auto _ : state) {
    // Every wallet and bar changes each frame, so each widget redraws.
    wallet->AddGold(1);
    wallet->AddDiamond(1);
    wallet->AddBattlePassPoin(1);
    if (hunger->IsHungerFull())
      hunger->DecreaseHunger(5.0f);
    else
      hunger->AddHunger(0.5f);
    progress->AddExp(1);
    ranch.Frame();
  }
  state.SetLabel(hud ? "with the HUD" : "without the HUD");
  // What the frame drew, so the two cases show they differ by the HUD.
  state.counters["ui nodes"] = static_cast<double>(ranch.game.world.Service<UiSystem>().Walk().size());
}
BENCHMARK(BM_RanchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("ranch frame with the HUD / without it", "BM_RanchFrame/1", "BM_RanchFrame/0");
  benchmark::Shutdown();
  return 0;
}
