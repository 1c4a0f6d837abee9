// The game's save-all of a full save (200 dinos, three pens, two farms, the
// quests and every smaller area) through the save manager into a real save
// file, next to its floor: the very rows that save-all writes (same keys,
// same bytes), written in one bare SQLite transaction with one prepared
// statement. Their ratio is what the save path costs beyond SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/store/FullSave.h"
#include "core/save/SaveManager.h"
#include "engine/runtime/Log.h"
#include "engine/store/SaveStore.h"

namespace {

std::filesystem::path SaveAllFile(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("dino-store-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return file;
}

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
  SaveAllGame game(SaveAllFile("save-all.db"));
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

struct Row {
  std::string key, type;
  int column = SQLITE_NULL;
  long long integer = 0;
  double real = 0;
  std::string bytes;
};

// Every row of a save file, in key order (the order the store commits in).
std::vector<Row> RowsOf(const std::filesystem::path& file) {
  std::vector<Row> rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries ORDER BY key", -1, &st, nullptr);
  auto text = [&](int col) {
    const void* p = sqlite3_column_blob(st, col);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, col)))
             : std::string();
  };
  while (sqlite3_step(st) == SQLITE_ROW) {
    Row r;
    r.key = text(0);
    r.type = text(1);
    r.column = sqlite3_column_type(st, 2);
    if (r.column == SQLITE_INTEGER) r.integer = sqlite3_column_int64(st, 2);
    if (r.column == SQLITE_FLOAT) r.real = sqlite3_column_double(st, 2);
    if (r.column == SQLITE_TEXT || r.column == SQLITE_BLOB) r.bytes = text(2);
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
  std::vector<Row> frames[2];
  {
    const auto file = SaveAllFile("save-all-rows.db");
    SaveAllGame game(file);
    for (int stamp = 0; stamp < 2; ++stamp) {
      game.owners->Stamp(stamp);
      if (!game.SaveAll() || !game.CloseWindows()) return state.SkipWithError("save-all failed");
      frames[stamp] = RowsOf(file);
    }
  }
  size_t bytes = 0;
  for (const Row& r : frames[0]) bytes += r.key.size() + r.type.size() + r.bytes.size() + 8;

  sqlite3* db = nullptr;
  sqlite3_open(SaveAllFile("save-all-bare.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE entries SET type = ?2, value = ?3 WHERE key = ?1", -1, &update, nullptr);
  auto writeFrame = [&](const std::vector<Row>& rows, sqlite3_stmt* st) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const Row& r : rows) {
      sqlite3_bind_text(st, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 2, r.type.data(), static_cast<int>(r.type.size()), SQLITE_STATIC);
      const int n = static_cast<int>(r.bytes.size());
      switch (r.column) {
        case SQLITE_INTEGER:
          sqlite3_bind_int64(st, 3, r.integer);
          break;
        case SQLITE_FLOAT:
          sqlite3_bind_double(st, 3, r.real);
          break;
        case SQLITE_TEXT:
          sqlite3_bind_text(st, 3, r.bytes.data(), n, SQLITE_STATIC);
          break;
        case SQLITE_BLOB:
          sqlite3_bind_blob(st, 3, r.bytes.data(), n, SQLITE_STATIC);
          break;
        default:
          sqlite3_bind_null(st, 3);
          break;
      }
      if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("write failed");
      sqlite3_reset(st);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  };
  // The rows exist before timing starts, as in the game's run: every timed
  // statement updates.
  writeFrame(frames[0], upsert);
  sqlite3_stmt* timed = updates ? update : upsert;
  int frame = 0;
  for (auto _ : state) writeFrame(frames[++frame % 2], timed);
  state.counters["keys"] = static_cast<double>(frames[0].size());
  state.counters["bytes"] = static_cast<double>(bytes);
  sqlite3_finalize(upsert);
  sqlite3_finalize(update);
  sqlite3_close(db);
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
  SaveAllGame game(SaveAllFile("save-all-encode.db"));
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
