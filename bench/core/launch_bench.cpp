// Launch time, headless, against a save of realistic size: to the first
// frame (every area loaded) and to the first interactive frame on the ranch
// (the loading screen gone); and a scene change into the forest with its
// baked nav mesh against one that builds the mesh.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/save/SaveAreas.h"
#include "core/save/SaveKeys.h"
#include "core/scenes/SceneHandlerManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"

namespace {

// Owners of every area, holding what a player some weeks in would have.
class BenchOwners : public eng::Component,
                    public InventorySaveArea,
                    public PlayerDinoSaveArea,
                    public DinoDexSaveArea,
                    public PlayerDataSaveArea,
                    public CurrencySaveArea,
                    public QuestSaveArea,
                    public AchievementSaveArea,
                    public FarmSaveArea,
                    public ShelterSaveArea,
                    public BattlePassSaveArea {
 public:
  // The save areas' state. The getters hand out copies and the loaders replace the old contents,
  // so loading the same save twice does not double a list.
  std::vector<ItemDataStatus> items;
  std::vector<DinoStatus> dinos;
  std::vector<DinoDexStatus> dex;
  PlayerDataValues player;
  QuestValues quests;
  AchievementValues achievements;
  std::vector<FarmStatus> farms;
  std::vector<ShelterStatus> shelters;
  std::vector<BattlePassClaim> claims;

  std::vector<ItemDataStatus> GetItemsToSave() const override { return items; }
  void LoadInventory(std::vector<ItemDataStatus> v) override { items = std::move(v); }
  std::vector<DinoStatus> GetDinosToSave() const override { return dinos; }
  void LoadPlayerDino(std::vector<DinoStatus> v) override { dinos = std::move(v); }
  std::vector<DinoDexStatus> GetDexToSave() const override { return dex; }
  void Load(std::vector<DinoDexStatus> v) override { dex = std::move(v); }
  PlayerDataValues GetPlayerDataToSave() const override { return player; }
  void SetPlayerName(const std::string& n) override { player.playerName = n; }
  // Only the skins are kept; the six numbers are dropped.
  void Load(int, int, int, int, int, int, std::vector<SkinOwned> s) override { player.skins = std::move(s); }
  // Fixed figures, and the Load below ignores its arguments, so this area gives the same currency
  // whatever the save held.
  CurrencyValues GetCurrencyToSave() const override { return {12345, 67, 8, 90}; }
  void Load(int, int, int, int) override {}
  QuestValues GetQuestsToSave() const override { return quests; }
  void Load(std::vector<QuestStatus> a, std::vector<QuestStatus> b) override { quests = {std::move(a), std::move(b)}; }
  AchievementValues GetAchievementsToSave() const override { return achievements; }
  void Load(int, int, int, int, int, int, std::vector<DinoAchievementStatus> d, std::vector<ItemAchievementStatus> i,
            std::vector<AchievementStatus> all, std::vector<AchievementStatus> active) override {
    achievements.specificDinoStatuses = std::move(d);
    achievements.specificItemStatuses = std::move(i);
    achievements.allStatus = std::move(all);
    achievements.activeStatus = std::move(active);
  }
  std::vector<FarmStatus> GetFarmsToSave() const override { return farms; }
  void Load(std::vector<FarmStatus> v) override { farms = std::move(v); }
  std::vector<ShelterStatus> GetSheltersToSave() const override { return shelters; }
  void Load(std::vector<ShelterStatus> v) override { shelters = std::move(v); }
  std::vector<BattlePassClaim> GetClaimsToSave() const override { return claims; }
  void Load(std::vector<BattlePassClaim> v) override { claims = std::move(v); }

  // Fills the lists with made-up entries whose IDs refer to one another: farms and shelters name
  // dinos from the dino list. Change a count here and the loops that build IDs from it must change
  // too.
  void FillRealistic() {
    for (int i = 0; i < 60; ++i) items.push_back({{}, "item_" + std::to_string(i), 1 + i % 40, i});
    for (int i = 0; i < 80; ++i) {
      DinoStatus d;
      d.dinoID = "raptor";
      // The 80 dinos get the IDs OWN1000000 to OWN1000079, which the farms and shelters below
      // build again by hand.
      d.dinoOwnID = "OWN" + std::to_string(1000000 + i);
      d.playerRenameDino = "Rexy " + std::to_string(i);
      d.level = 1 + i % 30;
      d.currentHunger = 40;
      d.maxHunger = 60;
      d.currentHealth = d.maxHealth = 80;
      d.kandangIndex = i % 10;
      dinos.push_back(d);
    }
    for (int i = 0; i < 9; ++i) dex.push_back({"dino_" + std::to_string(i), i % 2 == 0});
    player.playerName = "Budi";
    for (int i = 0; i < 40; ++i) player.skins.push_back({{}, "skin_" + std::to_string(i), i % 3 == 0, i == 0, 1, 0});
    for (int i = 0; i < 200; ++i)
      quests.allQuest.push_back({"quest_" + std::to_string(i), i < 20, i < 120, i < 110, i % 7, 10});
    // The active quests are copies of the first 20, the same ones whose first flag (i < 20) is set
    // above, so the two lists agree.
    quests.allActiveQuest.assign(quests.allQuest.begin(), quests.allQuest.begin() + 20);
    for (int i = 0; i < 9; ++i) achievements.specificDinoStatuses.push_back({"dino_" + std::to_string(i), i, i, i, i});
    for (int i = 0; i < 11; ++i) achievements.specificItemStatuses.push_back({"item_" + std::to_string(i), i * 3});
    for (int i = 0; i < 100; ++i)
      achievements.allStatus.push_back({"ach_" + std::to_string(i), i < 15, i < 50, i < 45, i, 100});
    // As with the quests: the first 15 are the ones flagged by i < 15.
    achievements.activeStatus.assign(achievements.allStatus.begin(), achievements.allStatus.begin() + 15);
    // The digit is appended to "OWN100000", so farm 3 names OWN1000003, the fourth dino. This
    // gives IDs of the right length only while i stays below 10.
    for (int i = 0; i < 5; ++i)
      farms.push_back({"farm_" + std::to_string(i), true, "farm_berries", "OWN100000" + std::to_string(i), 1, 30, 4});
    for (int i = 0; i < 10; ++i) {
      ShelterStatus s{"kandang_" + std::to_string(i), true, "shelter_wood", {}, 2.5f, 120};
      // Eight dinos in a row for each shelter: shelter 0 holds OWN1000000 to OWN1000007, and
      // shelter 9 ends at 1000000 + 72 + 7 = OWN1000079, the last dino. No dino is in two
      // shelters.
      for (int k = 0; k < 8; ++k) s.activeDinoIDs.push_back("OWN" + std::to_string(1000000 + i * 8 + k));
      shelters.push_back(s);
    }
    for (int i = 0; i < 30; ++i) claims.push_back({"bp_" + std::to_string(i), i < 12});
  }
};

// The folder and the save that the runs in this process share. The process ID in the folder's name
// keeps two benchmarks running at once from writing to the same files.
struct BenchFiles {
  std::filesystem::path dir;
  BenchFiles() {
    dir = std::filesystem::temp_directory_path() / ("dino_launch_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RegisterAllTypes();
    // The benchmark's own component is not in the game's list, so it is registered by hand.
    eng::ComponentRegistry::Register<BenchOwners>("BenchOwners");
    SetWebTimeHost("http://127.0.0.1:9");  // nothing listens: no request reaches a network
    // Write the save once through the real save manager.
    eng::World world;
    world.Service<eng::SaveStore>().Open(dir / "save.db");
    // A plain local object that belongs to no game object; it serves only as the source of the
    // values written below.
    BenchOwners owners;
    owners.FillRealistic();
    eng::SaveStore& s = world.Service<eng::SaveStore>();
    s.Save(SaveKeys::kInventory, owners.items);
    s.Save(SaveKeys::kPlayerDinos, owners.dinos);
    s.Save(SaveKeys::kDinoDex, owners.dex);
    s.Save(SaveKeys::kSkins, owners.player.skins);
    s.Save(SaveKeys::kAllQuest, owners.quests.allQuest);
    s.Save(SaveKeys::kActiveQuest, owners.quests.allActiveQuest);
    s.Save(SaveKeys::kDinoAchievementStatus, owners.achievements.specificDinoStatuses);
    s.Save(SaveKeys::kItemAchievementStatus, owners.achievements.specificItemStatuses);
    s.Save(SaveKeys::kAllAchievementStatus, owners.achievements.allStatus);
    s.Save(SaveKeys::kActiveAchievementStatus, owners.achievements.activeStatus);
    s.Save(SaveKeys::kFarms, owners.farms);
    s.Save(SaveKeys::kShelters, owners.shelters);
    s.Save(SaveKeys::kBattlePassClaim, owners.claims);
    s.Save(SaveKeys::kGold, 12345);
    s.Save(SaveKeys::kLocale, std::string("en"));
    // The benchmark worlds open this same file through stores of their own, so the writes are
    // flushed before this world and its store go away.
    s.Flush();
  }
  // Runs when the static in Files() is destroyed at normal exit. A std::abort in a benchmark skips
  // it and leaves the folder behind.
  ~BenchFiles() { std::filesystem::remove_all(dir); }
};

// Builds the files on the first call and returns the same object afterwards. The benchmarks call
// it ahead of their loops so that writing the save is not timed.
BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

// A fresh run up to the first frame: data, launch scene, every area loaded.
void StartRun(eng::World& world) {
  // The order matters: the stores are opened before the data and the launch scene load, and the
  // owners are added after the scene load but before the first step, so they are present when that
  // step runs.
  world.Service<eng::SaveStore>().Open(Files().dir / "save.db");
  world.Service<eng::PlayerPrefs>().Open(Files().dir / "prefs.db");
  // Stops the program, since timings of a run without game data would mean nothing.
  if (!LoadGameData(world)) std::abort();
  eng::SceneManager::Get().LoadSceneNow("Launch");
  world.CreateGameObject("Owners")->AddComponent<BenchOwners>();
  world.Step(1.0f / 60.0f);
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  Files();
  eng::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    // Made and destroyed inside the timed loop, so the figure includes tearing the world down as
    // well as starting it.
    eng::World world;
    StartRun(world);
    benchmark::DoNotOptimize(world.objects().size());
  }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LaunchToFirstInteractiveFrame(benchmark::State& state) {
  Files();
  eng::Log::SetConsoleEnabled(false);
  int frames = 0;
  for (auto _ : state) {
    eng::World world;
    StartRun(world);
    // StartRun has already stepped once, so the count starts at 1.
    frames = 1;
    // The ranch is interactive once it is the scene and the loading screen is gone.
    while (eng::SceneManager::Get().activeSceneName() != SceneHandlerManager::kHomeSceneName ||
           SceneHandlerManager::Instance->loadingScreen->activeSelf()) {
      world.Step(1.0f / 60.0f);
      // Gives up after 1000 frames, about 16.7 seconds of game time, so a launch that never
      // reaches the ranch does not hang the benchmark.
      if (++frames > 1000) std::abort();
    }
  }
  // The count from the last iteration, not a mean.
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LaunchToFirstInteractiveFrame)->Unit(benchmark::kMillisecond);

// The change into the forest: its load and first frame, in which the
// spawners ask for the nav mesh. Argument 1 reads the scene's bake from
// content/navmesh; 0 finds no bake and builds the mesh with Recast.
void BM_SceneChangeToForest(benchmark::State& state) {
  Files();
  eng::Log::SetConsoleEnabled(false);
  const bool baked = state.range(0) == 1;
  double navMs = 0;
  bool fromBake = false;
  for (auto _ : state) {
    state.PauseTiming();
    // Held by pointer so that it can be destroyed at a chosen point, while the clock is paused; a
    // plain local would be torn down at the end of the pass with the clock running.
    auto world = std::make_unique<eng::World>();
    StartRun(*world);
    // Points at a folder that nothing here creates, so no bake is found. It has to be set before
    // the forest loads, as the mesh is made during the timed part.
    if (!baked) eng::NavMeshWorld::Of(*world).SetBakeDirectory(Files().dir / "no-bakes");
    state.ResumeTiming();
    eng::SceneManager::Get().LoadSceneNow("Hutan Scene");
    world->Step(1.0f / 60.0f);
    state.PauseTiming();
    // Without a mesh the timed part would have left out the very work being compared, so the run
    // stops instead of reporting a number.
    if (!eng::NavMesh::HasMesh()) std::abort();
    // Read before the world is destroyed. Each pass overwrites both values, so the counters show
    // the last pass; fromBake tells whether the bake was really used.
    navMs = eng::NavMesh::LastBuild().milliseconds;
    fromBake = eng::NavMesh::LastBuild().fromBake;
    world.reset();
    // The next pass begins by pausing the clock, and the library expects it to be running then, so
    // each pass has to end with it resumed.
    state.ResumeTiming();
  }
  state.counters["navMeshMs"] = navMs;
  state.counters["fromBake"] = fromBake ? 1 : 0;
}
BENCHMARK(BM_SceneChangeToForest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
