// Per-frame cost of the exploration scene's hit effects: a field with 64
// wild dinos of the game's own species in a ring, all fighting the player,
// while the player's shots land on two of them each frame and one falls
// (and is replaced) every half second. Every bite on the player is an
// applied hit too. With the effects manager each
// applied hit raises a floating damage number and each fall throws its
// bones; without it the same fight shows none. The frame is a whole world
// step at 30 frames a second with the frame built for a camera over the
// fight and the overlays drawn into an ImGui frame, as the window does
// before it hands the lists to OpenGL.
//
// Repetitions of both cases are interleaved in a random order; the run
// prints the frame with effects against the frame without, from the medians
// and from the fastest repetitions (noise only ever adds time).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "bench/RatioReporter.h"
#include "core/CoreStartup.h"
#include "core/databases/DinoDatabase.h"
#include "creatures/ApplyDamageClass.h"
#include "creatures/DinoAI.h"
#include "creatures/DinoBase.h"
#include "creatures/DinoSpawnClass.h"
#include "creatures/ExplorationVFXManager.h"
#include "creatures/HealthClass.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DamageNumber.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiFonts.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerManager.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr float kField = 120;
constexpr int kDinos = 64;
constexpr int kFrames = 300;
constexpr int kRepetitions = 7;
constexpr int kShotsPerFrame = 2;
constexpr int kFramesPerFall = 15;

// Builds the frame and draws the overlays into ImGui, as the window does.
struct RecordingBackend : eng::RenderBackend {
  int vertices = 0;
  void DrawFrame(const eng::FrameData&, const eng::Renderer& renderer) override {
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    renderer.DrawOverlays(dl);
    vertices = dl->VtxBuffer.Size;
    ImGui::Render();
  }
};

struct Field {
  eng::World world;
  RecordingBackend backend;
  ImGuiContext* imgui = nullptr;
  eng::GameObject* player = nullptr;
  DinoDatabase* database = nullptr;
  std::vector<eng::Handle<DinoBase>> dinos;
  std::vector<int> engageAt = std::vector<int>(kDinos, -1);  // frame a replacement joins the fight
  int frame = 0;
  int falls = 0;
  int hits = 0;  // applied hits, bites on the player included

  explicit Field(bool effects) {
    eng::Log::SetConsoleEnabled(false);
    RegisterAllTypes();
    if (!LoadGameData(world)) throw std::runtime_error("game data did not load");
    eng::Random::InitState(17);
    imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1280, 720);
    io.IniFilename = nullptr;
    eng::AddUiFontsToAtlas(io.Fonts, 32);
    unsigned char* px;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);

    world.BeginConstruction();
    eng::GameObject* ground = world.CreateGameObject("Ground");
    auto* filter = ground->AddComponent<eng::MeshFilter>();
    filter->terrainSize = kField;
    filter->terrainCells = 48;
    filter->terrainHeight = 1.5f;
    ground->AddComponent<eng::NavMeshSurface>()->collectChildrenOnly = true;
    database = world.CreateGameObject("DinoDatabase")->AddComponent<DinoDatabase>();
    database->dinoMaxLevel = 30;
    database->dinoAIBasePrefab = eng::TemplateRef{"dinos/field_dino"};
    for (const char* id : {"raptor", "trike", "stego", "plesio", "trex", "raptor_alpha"}) {
      DinoDataSO* d = const_cast<DinoDataSO*>(eng::AssetDatabase::Get().Find<DinoDataSO>(id));
      for (auto& s : d->skills) s.skillChance = 0;
      database->allDinoData.emplace_back(d);
    }
    player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->AddComponent<eng::SphereCollider>()->radius = 0.4f;
    player->AddComponent<HealthClass>()->SetHealth(1000000000);
    player->AddComponent<PlayerAttackStatus>();
    player->AddComponent<PlayerManager>();
    // Over the player's shoulder, the whole ring in view.
    eng::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 12, 20});
    cam->transform().SetEulerAngles({-30, 0, 0});
    cam->AddComponent<eng::Camera>();
    if (effects) {
      eng::GameObject* go = world.CreateGameObject("ExplorationVFXManager");
      auto* bones = world.CreateGameObject("Dino Dead FX", go)->AddComponent<eng::FeedbackPlayer>();
      bones->feedbacks.push_back({eng::TemplateRef{"fx/dino_bones"}, eng::Vec3(0)});
      auto* fx = go->AddComponent<ExplorationVFXManager>();
      fx->dmgVfx = eng::TemplateRef{"fx/damage_number"};
      fx->onDinoDeadFX = bones;
    }
    world.EndConstruction();
    ApplyDamageClass::OnDamageApplied.Subscribe([this](int, eng::Vec3) { ++hits; }, this);
    world.Service<eng::Renderer>().SetScreenSize({1280, 720});
    world.Service<eng::Renderer>().SetBackend(&backend);
    world.Step(kDt);
    for (int i = 0; i < kDinos; ++i) dinos.emplace_back(Spawn(i));
    world.RunFor(0.5f, kDt);
    for (int i = 0; i < kDinos; ++i) Engage(dinos[static_cast<size_t>(i)].get());
  }
  ~Field() {
    ApplyDamageClass::OnDamageApplied.UnsubscribeOwner(this);
    world.Service<eng::Renderer>().SetBackend(nullptr);
    ImGui::DestroyContext(imgui);
  }

  // Ring slot i: a dino of the i-th species, health to last the run.
  DinoBase* Spawn(int i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kDinos;
    const float radius = 4.0f + static_cast<float>(i % 4) * 1.5f;
    eng::Vec3 at(std::cos(angle) * radius, 0, std::sin(angle) * radius);
    const DinoDataSO* species = database->allDinoData[static_cast<size_t>(i) % database->allDinoData.size()].get();
    DinoBase* body = DinoSpawnClass::SpawnDino(species, at, false);
    if (body) body->health->SetHealth(1000000000);
    return body;
  }
  // Chasing the player and biting it once its AI runs.
  void Engage(DinoBase* body) {
    if (body) body->dinoAI->SwitchChaseState(player);
  }

  void Step() {
    ++frame;
    DamageClass shot;
    shot.damageSource = player;
    for (int k = 0; k < kShotsPerFrame; ++k) {
      DinoBase* d = dinos[static_cast<size_t>((frame * kShotsPerFrame + k) % kDinos)].get();
      shot.amount = 5 + (frame + k) % 20;
      if (d) ApplyDamageClass::Apply(shot, d->health.get());
    }
    if (frame % kFramesPerFall == 0) {
      // One dino falls; a fresh one takes its place in the ring.
      const int slot = (falls++ * 7) % kDinos;
      if (DinoBase* d = dinos[static_cast<size_t>(slot)].get()) {
        shot.amount = d->health->currentHealth;
        ApplyDamageClass::Apply(shot, d->health.get());
      }
      dinos[static_cast<size_t>(slot)] = Spawn(slot);
      engageAt[static_cast<size_t>(slot)] = frame + kFramesPerFall;  // once its AI has started
    }
    for (int i = 0; i < kDinos; ++i)
      if (engageAt[static_cast<size_t>(i)] == frame) Engage(dinos[static_cast<size_t>(i)].get());
    world.Step(kDt);
  }
};

void BM_FieldFightFrame(benchmark::State& state) {
  const bool effects = state.range(0) != 0;
  Field field(effects);
  field.world.RunFor(2.0f, kDt);
  const int hitsBefore = field.hits;
  for (auto _ : state) field.Step();
  state.counters["hits_per_frame"] = static_cast<double>(field.hits - hitsBefore) / kFrames;
  state.counters["dinos"] = static_cast<double>(field.world.FindObjectsOfType<DinoBase>().size());
  state.counters["numbers"] = static_cast<double>(field.world.FindObjectsOfType<eng::DamageNumber>().size());
  state.counters["bursts"] = static_cast<double>(field.world.FindObjectsOfType<eng::ParticleBurst>().size());
  state.counters["overlay_vertices"] = field.backend.vertices;
}
BENCHMARK(BM_FieldFightFrame)
    ->ArgName("effects")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames)
    ->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::InitializeInterleaved(argc, argv)) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double with, withLow, withHigh, without, withoutLow, withoutHigh;
  if (reporter.Spread("BM_FieldFightFrame/effects:1", with, withLow, withHigh) &&
      reporter.Spread("BM_FieldFightFrame/effects:0", without, withoutLow, withoutHigh) && without > 0 &&
      withoutLow > 0)
    std::printf(
        "64 fighting dinos: %.3f ms a frame with damage numbers and bones against %.3f ms without the effects "
        "manager: %.2fx (medians), %.2fx (fastest)\n",
        with, without, with / without, withLow / withoutLow);
  return 0;
}
