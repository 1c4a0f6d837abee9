#pragma once
// The save store's SQLite connection: opening with a check of the file,
// moving a damaged or foreign file aside, and the few statements the store
// runs. Every statement binds its values; no SQL is built from keys or data.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/StoreChange.h"
#include "engine/store/StoreCodec.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteFile {
 public:
  // Marks a file as ours (PRAGMA application_id) and its layout version.
  static constexpr int kApplicationId = 0x44696e6f;  // "Dino"
  static constexpr int kSchemaVersion = 1;

  // Opens `path`, creating it when missing. A damaged or foreign file is
  // moved aside and replaced by an empty store (Log::Error names both
  // files). Returns null, with the reason logged, when the file can't be
  // opened for another reason; such a file is left untouched.
  static std::unique_ptr<SqliteFile> Open(const std::filesystem::path& path);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  // Throw SaveStoreError naming the key when SQLite fails.
  std::optional<StoredValue> Read(const std::string& key);
  bool Exists(const std::string& key);
  // One transaction for every change; on failure nothing is written and
  // `error` says why.
  bool Write(const std::vector<StoreChange>& changes, std::string& error);
  // Copies the write-ahead log into the main file and syncs it.
  bool Checkpoint(std::string& error);
  // A whole save that can't be written (a read-only folder, a full disk) is
  // opened for reading only: Write then always fails.
  bool readOnly() const { return readOnly_; }

 private:
  SqliteFile(sqlite3* db, std::string pathText);
  bool Prepare();
  [[noreturn]] void FailRead(const std::string& key) const;

  sqlite3* db_ = nullptr;
  std::string pathText_;
  bool readOnly_ = false;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* exists_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  // A commit's own statements, prepared once like the others.
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
};

}  // namespace eng
