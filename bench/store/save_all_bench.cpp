// The game's save-all of a full save (200 dinos, three pens, two farms, the
// quests and every smaller area) through the save manager into a real save
// file, next to its floor: the very rows that save-all writes (same keys,
// same bytes), written in one bare SQLite transaction with one prepared
// statement. Their ratio is what the save path costs beyond SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/store/BareSqlite.h"
#include "bench/store/FullSave.h"
#include "core/save/SaveManager.h"
#include "engine/runtime/Log.h"
#include "engine/store/SaveStore.h"

namespace {

// One run of the game holding a full save.
struct SaveAllGame {
  eng::World world;
  FullSaveOwners* owners = nullptr;
  SaveManager* save = nullptr;

  explicit SaveAllGame(const std::filesystem::path& file) {
    eng::Log::SetConsoleEnabled(false);
    store().Open(file);
    owners = world.CreateGameObject("owners")->AddComponent<FullSaveOwners>();
    owners->Fill();
    save = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    world.RunFrames(1, 0.02f);  // the load, on the first frame
  }
  eng::SaveStore& store() { return world.Service<eng::SaveStore>(); }
  // The save-all and the commit that ends its frame.
  bool SaveAll() {
    save->Save(true);
    return store().CommitPending();
  }
  // Past every throttle window, so that the next save-all writes every area.
  bool CloseWindows() {
    world.RunFrames(1, 3.5f);
    return !save->flagInventorySaving && !save->flagSavePlayerDino && !save->flagQuestSaving &&
           !save->flagAchievementSaving;
  }
};

void BM_SaveAllFullSave(benchmark::State& state) {
  SaveAllGame game(bench::BenchFile("save-all.db"));
  if (!game.SaveAll() || !game.CloseWindows()) return state.SkipWithError("the first save-all failed");
  int stamp = 0;
  for (auto _ : state) {
    game.owners->Stamp(++stamp % 2);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = game.SaveAll();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!ok) return state.SkipWithError("commit failed");
    if (!game.CloseWindows()) return state.SkipWithError("a throttle window stayed open");
  }
}
BENCHMARK(BM_SaveAllFullSave)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Every row of a save file, in key order (the order the store commits in).
std::vector<bench::BareRow> RowsOf(const std::filesystem::path& file) {
  std::vector<bench::BareRow> rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries ORDER BY key", -1, &st, nullptr);
  auto text = [&](int col) {
    const void* p = sqlite3_column_blob(st, col);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, col)))
             : std::string();
  };
  using Column = eng::StoredValue::Column;
  while (sqlite3_step(st) == SQLITE_ROW) {
    bench::BareRow r;
    r.key = text(0);
    r.value.type = text(1);
    switch (sqlite3_column_type(st, 2)) {
      case SQLITE_INTEGER:
        r.value.column = Column::Integer;
        r.value.integer = sqlite3_column_int64(st, 2);
        break;
      case SQLITE_FLOAT:
        r.value.column = Column::Real;
        r.value.real = sqlite3_column_double(st, 2);
        break;
      case SQLITE_TEXT:
        r.value.column = Column::Text;
        r.value.bytes = text(2);
        break;
      case SQLITE_BLOB:
        r.value.column = Column::Blob;
        r.value.bytes = text(2);
        break;
      default:
        break;
    }
    rows.push_back(std::move(r));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// The floor's statement: the insert-or-update every row of the game's save
// once went through, or (`updates`) an update in place, as the store now
// writes a key it saved before.
void BareSaveAll(benchmark::State& state, bool updates) {
  // The rows of two successive save-alls, as the game wrote them.
  std::vector<bench::BareRow> frames[2];
  {
    const auto file = bench::BenchFile("save-all-rows.db");
    SaveAllGame game(file);
    for (int stamp = 0; stamp < 2; ++stamp) {
      game.owners->Stamp(stamp);
      if (!game.SaveAll() || !game.CloseWindows()) return state.SkipWithError("save-all failed");
      frames[stamp] = RowsOf(file);
    }
  }
  bench::BareSqlite bare(bench::BenchFile("save-all-bare.db"));
  sqlite3_stmt* upsert = bare.Prepare(bench::BareSqlite::kUpsert);
  sqlite3_stmt* update = bare.Prepare(bench::BareSqlite::kUpdate);
  // The rows exist before timing starts, as in the game's run: every timed
  // statement updates.
  bare.WriteFrame(frames[0], upsert, state);
  sqlite3_stmt* timed = updates ? update : upsert;
  int frame = 0;
  for (auto _ : state) bare.WriteFrame(frames[++frame % 2], timed, state);
  state.counters["keys"] = static_cast<double>(frames[0].size());
  state.counters["bytes"] = static_cast<double>(bench::BareSqlite::Bytes(frames[0]));
}

void BM_BareSaveAllTransaction(benchmark::State& state) { BareSaveAll(state, false); }
BENCHMARK(BM_BareSaveAllTransaction)->Unit(benchmark::kMicrosecond);
void BM_BareSaveAllUpdates(benchmark::State& state) { BareSaveAll(state, true); }
BENCHMARK(BM_BareSaveAllUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// The save-all's own work, without the commit: reading the owners and
// encoding every area into the store's pending cells. Inside a claim, so
// that every area is written each time without a frame between saves.
void BM_SaveAllEncodeOnly(benchmark::State& state) {
  SaveAllGame game(bench::BenchFile("save-all-encode.db"));
  int stamp = 0;
  for (auto _ : state) {
    game.owners->Stamp(++stamp % 2);
    game.save->BeginClaim();
    game.save->Save(true);
    game.save->EndClaim();
  }
}
BENCHMARK(BM_SaveAllEncodeOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
