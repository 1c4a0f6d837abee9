// Per-call costs of the player's busiest paths: an area hit over a crowd of
// dinos (each with two colliders), the interaction ray in a cluttered
// scene, and repairing a loaded bag.
#include <benchmark/benchmark.h>

#include "creatures/ApplyDamageClass.h"
#include "creatures/DamageBodies.h"
#include "creatures/HealthClass.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"
#include "player/InventoryManager.h"
#include "player/PlayerInteraction.h"

using namespace eng;

namespace {

// A bare body that reports the enemy team and has no behaviour of its own, so the crowd adds no AI
// work to the timings.
class BenchDino : public Component, public DinoBody {
 public:
  DINO_TEAM GetDinoTeam() const override { return DINO_TEAM::ENEMY; }
};

void AreaHit(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  World world;
  const int dinos = static_cast<int>(state.range(0));
  for (int i = 0; i < dinos; ++i) {
    GameObject* go = world.CreateGameObject("dino");
    // Rows of 16, half a metre apart: dino 17 stands at (0.5, 0, 0.5), and the last of 256 at
    // (7.5, 0, 7.5).
    go->transform().SetPosition({static_cast<float>(i % 16) * 0.5f, 0, static_cast<float>(i / 16) * 0.5f});
    // About a billion health against a hit of 1, so the crowd outlasts the run and later
    // iterations don't meet dead dinos.
    go->AddComponent<HealthClass>()->SetHealth(1 << 30);
    go->AddComponent<BenchDino>();
    go->AddComponent<SphereCollider>()->radius = 0.4f;
    go->AddComponent<BoxCollider>();
  }
  auto* area = world.CreateGameObject("area")->AddComponent<HitBoxArea>();
  area->areaType = HitBoxArea::AREA_TYPE::SQUARE;
  area->boxSize = Vec3(40, 4, 40);
  world.Step(0.02f);
  DamageClass hit;
  hit.amount = 1;
  for (auto _ : state) {
    auto targets = ApplyDamageClass::SendDamageToTargetArea(area, hit);
    benchmark::DoNotOptimize(targets.data());
    ApplyDamageClass::Apply(hit, targets);
  }
  // The crowd size that was set up, not the length of the returned list.
  state.counters["targets"] = dinos;
}
BENCHMARK(AreaHit)->Arg(16)->Arg(64)->Arg(256);

void InteractionRay(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  World world;
  for (int i = 0; i < 400; ++i) {
    GameObject* go = world.CreateGameObject("prop");
    go->transform().SetPosition({static_cast<float>(i % 20) * 2 - 20, 0, -static_cast<float>(i / 20) * 2 - 2});
    go->AddComponent<BoxCollider>();
    // Rows hold 20 props, a multiple of 4, so the interactable ones line up in columns at x = -20,
    // -12, -4, 4 and 12.
    if (i % 4 == 0) go->AddComponent<InteractableObject>();
  }
  GameObject* player = world.CreateGameObject("player");
  auto* ray = player->AddComponent<PlayerInteraction>();
  ray->range = 3;
  world.Step(0.02f);
  float yaw = 0;
  for (auto _ : state) {
    yaw += 7;
    // Sweeps the view from -45 towards 45 degrees and wraps: yaw 7 gives -38, yaw 91 gives -44.
    // Successive rays thus meet different props.
    player->transform().SetRotation(QuatFromEuler({0, std::fmod(yaw, 90.0f) - 45, 0}));
    ray->Hit();
  }
}
BENCHMARK(InteractionRay);

void BagLoadRepair(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  World world;
  auto* bag = world.CreateGameObject("bag")->AddComponent<InventoryManager>();
  std::vector<ItemDataStatus> saved;
  // Names repeat after 30 entries, while the last number stays distinct because 7 and 45 share no
  // factor: entries 0 and 30 are both "item0", with 0 and 30.
  for (int i = 0; i < 40; ++i) saved.push_back({{}, "item" + std::to_string(i % 30), 3, (i * 7) % 45});
  for (auto _ : state) {
    bag->LoadInventory(saved);
    benchmark::DoNotOptimize(bag->playerItem.data());
    // The world isn't stepped in this loop, so routines a load starts would otherwise pile up
    // across iterations.
    world.StopRoutinesOf(bag);
  }
}
BENCHMARK(BagLoadRepair);

}  // namespace

BENCHMARK_MAIN();
