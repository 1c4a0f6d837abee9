// What one frame's save costs: the sixteen saved areas of a well-played game
// written and committed through the store, next to one bare SQLite
// transaction writing the same bytes with the same statements. The ratio
// of the two is the store's own overhead (encoding, pending map). The
// game's own save-all of a full save, against its floor, is in
// save_all_bench.cpp; both ratios are printed at the end of the run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "bench/RatioReporter.h"
#include "bench/store/BareSqlite.h"
#include "engine/runtime/Log.h"
#include "engine/store/SaveStore.h"

namespace {

// Reflect pairs each field name with a pointer to its member. A member added to one of these
// records has to be added to its Reflect as well, or the field list never hears of it.
struct Slot {
  std::string itemID;
  int amount = 0, slotIndex = 0;
  static void Reflect(eng::FieldList<Slot>& f) {
    f.Field("itemID", &Slot::itemID).Field("amount", &Slot::amount).Field("slotIndex", &Slot::slotIndex);
  }
};

// SaveSet fills in only the three strings, so all its dinos share the default numbers and flags
// below until Stamp changes currentExp.
struct Dino {
  std::string dinoID, dinoOwnID, playerRenameDino;
  bool isEverMet = true, isEverKilled = false, isHaveTamed = true, isInShelter = true, isWorking = false,
       isReadyToEvolution = false;
  int level = 7, currentExp = 340;
  float currentHunger = 62.5f;
  int currentHealth = 180, maxExp = 900;
  float maxHunger = 100;
  int maxHealth = 220, kandangIndex = 3;
  static void Reflect(eng::FieldList<Dino>& f) {
    f.Field("dinoID", &Dino::dinoID)
        .Field("dinoOwnID", &Dino::dinoOwnID)
        .Field("playerRenameDino", &Dino::playerRenameDino)
        .Field("isEverMet", &Dino::isEverMet)
        .Field("isEverKilled", &Dino::isEverKilled)
        .Field("isHaveTamed", &Dino::isHaveTamed)
        .Field("isInShelter", &Dino::isInShelter)
        .Field("isWorking", &Dino::isWorking)
        .Field("isReadyToEvolution", &Dino::isReadyToEvolution)
        .Field("level", &Dino::level)
        .Field("currentExp", &Dino::currentExp)
        .Field("currentHunger", &Dino::currentHunger)
        .Field("currentHealth", &Dino::currentHealth)
        .Field("maxExp", &Dino::maxExp)
        .Field("maxHunger", &Dino::maxHunger)
        .Field("maxHealth", &Dino::maxHealth)
        .Field("kandangIndex", &Dino::kandangIndex);
  }
};

struct Progress {  // the shape of quest and achievement records
  std::string id;
  bool isActive = true, isCompleted = false, isClaimed = false;
  int currentProgress = 3, targetProgress = 10;
  static void Reflect(eng::FieldList<Progress>& f) {
    // Achievements use this type too, so their id is also listed under the name questID.
    f.Field("questID", &Progress::id)
        .Field("isActive", &Progress::isActive)
        .Field("isCompleted", &Progress::isCompleted)
        .Field("isClaimed", &Progress::isClaimed)
        .Field("currentProgress", &Progress::currentProgress)
        .Field("targetProgress", &Progress::targetProgress);
  }
};

struct Flag {  // id + bool records: dex, battle pass, redeem codes
  std::string id;
  bool isSet = true;
  static void Reflect(eng::FieldList<Flag>& f) { f.Field("id", &Flag::id).Field("isSet", &Flag::isSet); }
};

struct Counter {  // per-species tallies
  std::string id;
  int a = 4, b = 2, c = 1, d = 0;
  static void Reflect(eng::FieldList<Counter>& f) {
    // The short member names get their meaning here; Stamp changes a, which is listed as
    // killedAmount.
    f.Field("dinoID", &Counter::id)
        .Field("killedAmount", &Counter::a)
        .Field("capturedAmount", &Counter::b)
        .Field("buyTotalAmount", &Counter::c)
        .Field("butchTotalAmount", &Counter::d);
  }
};

struct Shelter {
  std::string shelterIndexId, skinShelterID;
  bool isUnlocked = true;
  // A list inside a record, which no other record type here has.
  std::vector<std::string> activeDinoIDs;
  float currentGoldProductionRate = 1.5f, amountProduced = 420.25f;
  static void Reflect(eng::FieldList<Shelter>& f) {
    f.Field("shelterIndexId", &Shelter::shelterIndexId)
        .Field("isUnlocked", &Shelter::isUnlocked)
        .Field("skinShelterID", &Shelter::skinShelterID)
        .Field("activeDinoIDs", &Shelter::activeDinoIDs)
        .Field("currentGoldProductionRate", &Shelter::currentGoldProductionRate)
        .Field("amountProduced", &Shelter::amountProduced);
  }
};

// Creates n default records and lets fill change each in place, given its index. What fill leaves
// alone keeps the defaults of the type. n must not be negative, since the cast to size_t would
// turn it into a huge size.
template <class T, class F>
std::vector<T> Make(int n, F fill) {
  std::vector<T> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) fill(v[static_cast<size_t>(i)], i);
  return v;
}

// One frame in which every area is saved.
struct SaveSet {
  // Assigns the whole record: index 13 becomes item_13 with amount 13 % 9 = 4 in slot 13.
  std::vector<Slot> inventory = Make<Slot>(40, [](Slot& s, int i) { s = {"item_" + std::to_string(i), i % 9, i}; });
  // Index 33 gives dino_species_3, Xk29fQ1033 and the name Rexy 33; index 34 gets an empty name,
  // as 34 % 3 is not 0.
  std::vector<Dino> dinos = Make<Dino>(200, [](Dino& d, int i) {
    d.dinoID = "dino_species_" + std::to_string(i % 30);
    d.dinoOwnID = "Xk29fQ" + std::to_string(1000 + i);
    d.playerRenameDino = i % 3 ? "" : "Rexy " + std::to_string(i);
  });
  std::vector<Flag> dex = Make<Flag>(60, [](Flag& f, int i) { f.id = "dino_species_" + std::to_string(i); });
  std::vector<Flag> battlePass = Make<Flag>(50, [](Flag& f, int i) { f.id = "bp_tier_" + std::to_string(i); });
  std::vector<Flag> redeem = Make<Flag>(20, [](Flag& f, int i) { f.id = "CODE" + std::to_string(i); });
  std::vector<Progress> quests = Make<Progress>(120, [](Progress& p, int i) { p.id = "quest_" + std::to_string(i); });
  // The IDs repeat those of the first twelve quests, but these are separate records that Stamp
  // doesn't touch.
  std::vector<Progress> activeQuests =
      Make<Progress>(12, [](Progress& p, int i) { p.id = "quest_" + std::to_string(i); });
  std::vector<Progress> achievements =
      Make<Progress>(80, [](Progress& p, int i) { p.id = "achv_" + std::to_string(i); });
  std::vector<Counter> beaten =
      Make<Counter>(60, [](Counter& c, int i) { c.id = "dino_species_" + std::to_string(i); });
  std::vector<Shelter> pens = Make<Shelter>(12, [](Shelter& s, int i) {
    s.shelterIndexId = "kandang_" + std::to_string(i);
    s.skinShelterID = "skin_kandang_wood";
    s.activeDinoIDs = {"Xk29fQ1001", "Xk29fQ1002", "Xk29fQ1003"};
  });
  // Written with parentheses because braces would pick the initializer-list constructor instead of
  // making forty flags.
  std::vector<bool> bones = std::vector<bool>(40, true);

  // Every frame's save differs from the last one, as in play.
  void Stamp(int stamp) {
    // Only the dinos, quests, per-species tallies and gold change; the other areas encode to the
    // same values in every frame. Stamp(1) differs from an unstamped set in all four: experience 1
    // against 340, progress 1 against 3, tally 1 against 4, gold 125001 against 125000.
    for (auto& d : dinos) d.currentExp = stamp;
    for (auto& q : quests) q.currentProgress = stamp;
    for (auto& c : beaten) c.a = stamp;
    gold = 125000 + stamp;
  }
  int gold = 125000;

  // Works with any type that has a matching Save(key, value). The store and CellRecorder both go
  // through here, which keeps the two benchmarks on the same keys and values. It saves 28 distinct
  // keys, and a key used twice would leave the recorder with fewer cells than there were Save
  // calls.
  template <class Sink>
  void SaveTo(Sink& s) const {
    s.Save("inventoryManager_PlayerItem", inventory);
    s.Save("playerDinoManager_Dinos", dinos);
    s.Save("DinoDexStatus", dex);
    // The explicit std::string matters: CellRecorder::Save deduces its type from the argument, and
    // a bare literal would ask for the codec of a char array.
    s.Save("playerDataManager_savePlayerName", std::string("Ayu Lestari"));
    for (const char* k : {"playerDataManager_saveLassoLevel", "playerDataManager_saveSlingshotLevel",
                          "playerDataManager_saveLassoCurrHealth", "playerDataManager_saveSlingshotCurrHealth"})
      s.Save(k, 12);
    for (const char* k : {"currencyManager_saveGold", "currencyManager_saveDiamond", "currencyManager_savePlayerPoin",
                          "currencyManager_saveBattlePassPoin"})
      s.Save(k, gold);
    s.Save("expeditionProgress_saveExpeditionSpecificDinoBeaten", beaten);
    s.Save("playerProgression_savePlayerLevel", 23);
    s.Save("savePlayerCurrentHunger", 71.5f);
    s.Save("playerEnergy_saveCurrentEnergy", 40);
    s.Save("battlePassManager_saveBattlePassClaim", battlePass);
    s.Save("questManager_saveAllQuest", quests);
    s.Save("questManager_saveActiveQuest", activeQuests);
    s.Save("saveShelterStatus", pens);
    // The same tallies as under the expedition key above, so one stamped list changes two cells.
    s.Save("achievementManager_saveDinoAchivementStatus", beaten);
    s.Save("achievementManager_saveAllAchivementStatus", achievements);
    s.Save("saveRedeemCodeStatus", redeem);
    s.Save("saveLocale", std::string("id"));
    for (const char* scene : {"bonesInForest", "bonesInDesert", "bonesInSwamp", "bonesInVolcano"}) s.Save(scene, bones);
  }
};

// Two prepared sets take turns, so each timed frame writes values that differ from those saved
// just before, without any stamping inside the timed loop.
void BM_StoreFrameSaveAndCommit(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  SaveSet sets[2];
  sets[1].Stamp(1);
  eng::SaveStore store(bench::BenchFile("store.db"));
  // Saved and committed before timing, so that the timed frames write keys the file already has.
  sets[0].SaveTo(store);
  store.CommitPending();
  int frame = 0;
  for (auto _ : state) {
    // The increment comes first, so timing starts with sets[1], not with the sets[0] already in
    // the file.
    sets[++frame % 2].SaveTo(store);
    if (!store.CommitPending()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_StoreFrameSaveAndCommit)->Unit(benchmark::kMicrosecond);

// The encoding alone: Save calls that stay pending.
void BM_StoreFrameEncodeOnly(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  SaveSet sets[2];
  sets[1].Stamp(1);
  eng::SaveStore store(bench::BenchFile("encode.db"));
  int frame = 0;
  // Nothing calls CommitPending here, so the loop times SaveTo alone, over the same 28 keys each
  // time.
  for (auto _ : state) sets[++frame % 2].SaveTo(store);
}
BENCHMARK(BM_StoreFrameEncodeOnly)->Unit(benchmark::kMicrosecond);

// Collects the cells a frame writes, encoded exactly as the store encodes them.
struct CellRecorder {
  // The map keeps its keys sorted, so the rows copied from it are in key order, the order the
  // store commits in.
  std::map<std::string, eng::StoredValue> cells;
  template <class T>
  void Save(const std::string& key, const T& value) {
    // A key saved again replaces its earlier cell, so at most one row per key reaches the bare
    // file.
    cells.insert_or_assign(key, eng::StoreCodec<T>::Encode(value));
  }
};

// The same cells, encoded once beforehand, in one hand-written transaction
// with the store's table, statement and journal settings.
void BM_BareSqliteTransaction(benchmark::State& state) {
  SaveSet sets[2];
  sets[1].Stamp(1);
  CellRecorder recorders[2];
  sets[0].SaveTo(recorders[0]);
  sets[1].SaveTo(recorders[1]);
  std::vector<bench::BareRow> frames[2];
  // The cells become plain rows before the loop, which leaves only binding, stepping and the
  // transaction to be timed. WriteFrame binds pointers into these rows without copying, so they
  // must stay unchanged while it runs.
  for (int i = 0; i < 2; ++i)
    for (const auto& [key, cell] : recorders[i].cells) frames[i].push_back({key, cell});

  bench::BareSqlite bare(bench::BenchFile("bare.db"));
  // The statement belongs to bare, which finalizes it when it closes the file, so it isn't
  // finalized here.
  sqlite3_stmt* upsert = bare.Prepare(bench::BareSqlite::kUpsert);
  // The rows exist before timing starts, as in the store's run: every
  // timed statement updates.
  bare.WriteFrame(frames[0], upsert, state);
  int frame = 0;
  for (auto _ : state) bare.WriteFrame(frames[++frame % 2], upsert, state);
  // Both frames have the same 28 keys, so counting the first is enough. The byte figure also
  // describes that frame alone.
  state.counters["keys"] = static_cast<double>(frames[0].size());
  state.counters["bytes"] = static_cast<double>(bench::BareSqlite::Bytes(frames[0]));
}
BENCHMARK(BM_BareSqliteTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out instead of using BENCHMARK_MAIN because the ratios need a reporter of our own that
// is still there after the run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("store frame / bare SQLite transaction of the same bytes", "BM_StoreFrameSaveAndCommit",
                      "BM_BareSqliteTransaction");
  // The names must match the registered ones exactly. Google Benchmark adds /manual_time to a
  // benchmark that uses UseManualTime, and the save-all benchmarks are registered in
  // save_all_bench.cpp, so renaming one there means changing it here.
  reporter.PrintRatio("save-all / bare transaction", "BM_SaveAllFullSave/manual_time", "BM_BareSaveAllTransaction");
  reporter.PrintRatio("save-all / bare transaction of updates in place", "BM_SaveAllFullSave/manual_time",
                      "BM_BareSaveAllUpdates");
  // With an error code, remove_all reports a failure through it instead of throwing, so a failed
  // cleanup doesn't end the run with an error.
  std::error_code ec;
  // Has to be the same folder name that BenchFile builds from the process ID. By now the benchmark
  // functions have returned and their local stores and databases are gone.
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("dino-store-bench-" + std::to_string(getpid())),
                              ec);
  benchmark::Shutdown();
  return 0;
}
