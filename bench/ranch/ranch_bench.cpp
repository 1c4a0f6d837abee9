// Production cost of a full ranch: 4 pens with 6 dinos each and 2 farms
// with a worker. One live second is a second of frames (30 a second) with
// every pen's real-time tick and every farm's per-frame countdown; the
// catch-ups are the offline credit of 30 days and of the longest time the
// clock can report, for all of them at once.
#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/databases/DinoDatabase.h"
#include "core/save/SaveManager.h"
#include "economy/CurrencyManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"
#include "player/PlayerProgressionManager.h"
#include "ranch/DinoShelter.h"
#include "ranch/FarmEntity.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmHandler.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterHandler.h"
#include "ranch/ShelterProduction.h"

namespace {

// Builds a ranch in code, with its assets, managers, pens and farms, and times its production in
// two ways. The live benchmark steps whole frames, while the catch-ups call SkipProductionTime on
// the pen and farm records directly, without running frames. Setup has a fixed order: objects are
// constructed, the world runs for a while, then pens and farms are unlocked and filled through
// their managers. The records in those managers are the shared state: the catch-ups advance them
// and Reset rewinds them.
constexpr float kDt = 1.0f / 30.0f;
constexpr int kPens = 4;
constexpr int kDinosPerPen = 6;
constexpr int kFarms = 2;

// Holds the assets through unique_ptr, so their addresses stay the same while the vectors grow;
// AssetRefs and raw pointers to them are handed out all through the constructor. The two manager
// pointers are not owned here but belong to the world.
struct Ranch {
  eng::World world;
  std::vector<std::unique_ptr<DinoDataSO>> species;
  std::vector<std::unique_ptr<SkinDataSO_Shelter>> penSkins;
  std::vector<std::unique_ptr<ShopItemDataSO_ShelterSlot>> penSlots;
  std::unique_ptr<FeedDataSO> food = std::make_unique<FeedDataSO>();
  std::unique_ptr<SkinDataSO_FarmProduction> farmSkin = std::make_unique<SkinDataSO_FarmProduction>();
  std::vector<std::unique_ptr<ShopItemDataSO_FarmSlot>> farmSlots;
  ShelterEntityManager* pens = nullptr;
  FarmEntityManager* farms = nullptr;
  std::vector<OwnedDinoPtr> dinos;

  Ranch() {
    eng::Log::SetConsoleEnabled(false);
    world.MakeCurrent();
    world.Service<eng::SaveStore>().Open(std::filesystem::temp_directory_path() / "dino_ranch_bench.db");
    for (int i = 0; i < 3; ++i) {
      auto d = std::make_unique<DinoDataSO>();
      d->id = d->dinoID = "bench_dino_" + std::to_string(i);
      d->baseHP = 100;
      d->baseHunger = 1000;
      d->dinoSize = 1;
      d->workSpeedBonusPercent = 0.1f * static_cast<float>(i + 1);
      species.push_back(std::move(d));
    }
    food->id = "bench_food";
    farmSkin->id = farmSkin->skinID = "bench_farm";
    farmSkin->foodToProduce = eng::AssetRef<FeedDataSO>(food.get());
    farmSkin->productionMaxTime = 600;
    farmSkin->productionMaxAmount = 12;
    farmSkin->dinoHungerDecreasedEachProduce = 0.001f;
    farmSkin->dinoExpAddedEachProduce = 1;
    // Fields are filled in between BeginConstruction and EndConstruction, so the asset links and
    // lists below are in place by the time construction ends.
    world.BeginConstruction();
    auto* database = world.CreateGameObject("Dinos")->AddComponent<DinoDatabase>();
    database->dinoMaxLevel = 30;
    for (auto& s : species) database->allDinoData.emplace_back(s.get());
    auto* registry = world.CreateGameObject("Registry")->AddComponent<PlayerDinoManager>();
    world.CreateGameObject("Save")->AddComponent<SaveManager>();
    world.CreateGameObject("Wallet")->AddComponent<CurrencyManager>();
    world.CreateGameObject("Progression")->AddComponent<PlayerProgressionManager>();
    pens = world.CreateGameObject("Pens")->AddComponent<ShelterEntityManager>();
    farms = world.CreateGameObject("Farms")->AddComponent<FarmEntityManager>();
    auto* penHandler = world.CreateGameObject("ShelterHandler")->AddComponent<ShelterHandler>();
    auto* farmHandler = world.CreateGameObject("FarmHandler")->AddComponent<FarmHandler>();
    for (int p = 0; p < kPens; ++p) {
      auto skin = std::make_unique<SkinDataSO_Shelter>();
      skin->id = skin->skinID = "bench_pen_skin_" + std::to_string(p);
      skin->baseGoldPerSecond = 1;
      // At the base rate of 1 a second, 30 days would come to 2,592,000, far below this cap, while
      // INT_MAX seconds would come to 2,147,483,647, which is above it.
      skin->maxCapGold = 1000000000;
      skin->dinoHungerDecreasedEachProduce = 0.01f;
      skin->dinoExpAddedEachProduce = 1;
      auto slot = std::make_unique<ShopItemDataSO_ShelterSlot>();
      slot->id = slot->shelterID = "bench_pen_" + std::to_string(p);
      slot->shelterEntityIndex = p;
      slot->dinoMaxCapacity = kDinosPerPen;
      slot->defaultSkinToGetWhenFirstUnlocked = eng::AssetRef<SkinDataSO_Shelter>(skin.get());
      ShelterRecord record;
      // The record, the entity and the handler entry below must all carry the same slot reference,
      // or a pen would be tied to another pen's record.
      record.shelterIndex = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot.get());
      record.shelterIndexId = slot->shelterID;
      pens->shelterStatuses.push_back(record);
      eng::GameObject* go = world.CreateGameObject("Pen");
      auto* entity = go->AddComponent<ShelterEntity>();
      entity->shelterIndexData = record.shelterIndex;
      go->AddComponent<ShelterProduction>();
      penHandler->shelterIndex.push_back({eng::Handle<ShelterEntity>(entity), record.shelterIndex});
      // Moved last, because skin.get() and slot.get() are needed up to here and a moved-from
      // unique_ptr is null.
      penSkins.push_back(std::move(skin));
      penSlots.push_back(std::move(slot));
    }
    for (int f = 0; f < kFarms; ++f) {
      auto slot = std::make_unique<ShopItemDataSO_FarmSlot>();
      slot->id = slot->farmID = "bench_farm_" + std::to_string(f);
      slot->farmEntityIndex = f;
      FarmRecord record;
      record.farmIndex = eng::AssetRef<ShopItemDataSO_FarmSlot>(slot.get());
      record.farmIndexId = slot->farmID;
      farms->farmStatuses.push_back(record);
      eng::GameObject* go = world.CreateGameObject("Farm");
      auto* entity = go->AddComponent<FarmEntity>();
      entity->farmIndexData = record.farmIndex;
      farmHandler->farmIndex.push_back({eng::Handle<FarmEntity>(entity), record.farmIndex});
      farmSlots.push_back(std::move(slot));
    }
    world.EndConstruction();
    world.RunFrames(40, 0.05f);
    // Buying and filling, as a player would.
    for (int p = 0; p < kPens; ++p) {
      pens->UnlockShelter(penSlots[static_cast<size_t>(p)].get());
      ShelterEntity* entity = pens->GetShelterEntity(penSlots[static_cast<size_t>(p)].get());
      for (int d = 0; d < kDinosPerPen; ++d) {
        OwnedDinoPtr dino;
        // d % 3 goes through the species twice, so a pen of 6 holds two of each. AddDino hands the
        // owned dino back in its second argument, and that one is given to both the pen and the
        // model.
        registry->AddDino(species[static_cast<size_t>(d % 3)].get(), dino);
        bool ok = false;
        pens->AddDinoToShelter(penSlots[static_cast<size_t>(p)].get(), dino, false, ok);
        // The earlier construction has ended by now, so this model gets a bracket of its own, and
        // Set links it to pen and dino once that has closed.
        world.BeginConstruction();
        auto* model = world.CreateGameObject("Pen Dino")->AddComponent<DinoShelter>();
        world.EndConstruction();
        model->Set(entity, dino);
        dinos.push_back(dino);
      }
    }
    for (int f = 0; f < kFarms; ++f) {
      farms->UnlockFarm(farmSlots[static_cast<size_t>(f)].get(), true);
      farms->SetSkinFarm(farmSlots[static_cast<size_t>(f)].get(), farmSkin.get(), true);
      OwnedDinoPtr worker;
      // Farm f is worked by species f, so the two workers have speed bonuses of 0.1 and 0.2. This
      // needs kFarms to stay within the 3 species.
      registry->AddDino(species[static_cast<size_t>(f)].get(), worker);
      farms->SetWorkingDinoAtFarm(farmSlots[static_cast<size_t>(f)].get(), worker);
      dinos.push_back(worker);
    }
    world.RunFrames(10, kDt);
  }

  // Fed and empty again, so every catch-up does the same work.
  void Reset() {
    for (auto& d : dinos) d->currentHunger = d->maxHunger;
    for (auto& p : pens->shelterStatuses) p.amountProduced = 0;
    for (auto& f : farms->farmStatuses) {
      f.amountProduced = 0;
      // The countdown goes back to a full period, so time left over from one catch-up does not
      // shorten the first item of the next.
      f.currentSingleProductionTimeLeft = f.currentSingleProductionSpeedRate;
    }
  }
};

// Nothing is reset between iterations, so the gold counter shows what pen 0 holds after all of
// them together, not the yield of one second.
void BM_LiveProductionSecond(benchmark::State& state) {
  Ranch ranch;
  for (auto _ : state) ranch.world.RunFrames(30, kDt);
  state.counters["gold"] = ranch.pens->shelterStatuses[0].amountProduced;
}
BENCHMARK(BM_LiveProductionSecond)->Unit(benchmark::kMillisecond);

// Ticks are summed in a long long, since results for spans up to INT_MAX, added over six records
// and many iterations, can pass the range of an int.
void CatchUp(benchmark::State& state, int seconds) {
  Ranch ranch;
  long long ticks = 0;
  for (auto _ : state) {
    // Reset runs with the clock stopped, so that only the catch-up is measured.
    state.PauseTiming();
    ranch.Reset();
    state.ResumeTiming();
    for (auto& p : ranch.pens->shelterStatuses) ticks += p.SkipProductionTime(seconds);
    for (auto& f : ranch.farms->farmStatuses) ticks += f.SkipProductionTime(seconds);
  }
  state.counters["ticks_per_run"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
}
void BM_CatchUp30Days(benchmark::State& state) { CatchUp(state, 30 * 24 * 3600); }
void BM_CatchUpLongest(benchmark::State& state) { CatchUp(state, INT_MAX); }
BENCHMARK(BM_CatchUp30Days)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatchUpLongest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
