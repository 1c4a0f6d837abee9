#pragma once
// What the store's benchmarks measure against: rows written by hand into a
// bare SQLite file with the save store's table and journal settings, one
// frame of rows a transaction through one prepared statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/StoreCodec.h"

namespace bench {

// A fresh file of this run's own in the temporary folder (its WAL files
// gone too).
inline std::filesystem::path BenchFile(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("dino-store-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return file;
}

struct BareRow {
  std::string key;
  eng::StoredValue value;
};

class BareSqlite {
 public:
  // The insert-or-update the store once wrote every row with, and the
  // update in place it now writes a key it saved before with.
  static constexpr const char* kUpsert =
      "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  static constexpr const char* kUpdate = "UPDATE entries SET type = ?2, value = ?3 WHERE key = ?1";

  explicit BareSqlite(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);",
                 nullptr, nullptr, nullptr);
  }
  ~BareSqlite() {
    for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
    sqlite3_close(db_);
  }
  BareSqlite(const BareSqlite&) = delete;
  BareSqlite& operator=(const BareSqlite&) = delete;

  // A statement kept until the file closes.
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    statements_.push_back(st);
    return st;
  }

  // One frame: every row through `st`, in one transaction.
  void WriteFrame(const std::vector<BareRow>& rows, sqlite3_stmt* st, benchmark::State& state) {
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const BareRow& r : rows) {
      const eng::StoredValue& v = r.value;
      sqlite3_bind_text(st, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 2, v.type.data(), static_cast<int>(v.type.size()), SQLITE_STATIC);
      const int n = static_cast<int>(v.bytes.size());
      switch (v.column) {
        case eng::StoredValue::Column::Null:
          sqlite3_bind_null(st, 3);
          break;
        case eng::StoredValue::Column::Integer:
          sqlite3_bind_int64(st, 3, v.integer);
          break;
        case eng::StoredValue::Column::Real:
          sqlite3_bind_double(st, 3, v.real);
          break;
        case eng::StoredValue::Column::Text:
          sqlite3_bind_text(st, 3, v.bytes.data(), n, SQLITE_STATIC);
          break;
        case eng::StoredValue::Column::Blob:
          sqlite3_bind_blob(st, 3, v.bytes.data(), n, SQLITE_STATIC);
          break;
      }
      if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("write failed");
      sqlite3_reset(st);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }

  // What a frame of rows weighs, as the benchmarks count it.
  static size_t Bytes(const std::vector<BareRow>& rows) {
    size_t bytes = 0;
    for (const BareRow& r : rows) bytes += r.key.size() + r.value.type.size() + r.value.bytes.size() + 8;
    return bytes;
  }

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

}  // namespace bench
