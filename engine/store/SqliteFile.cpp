#include "engine/store/SqliteFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/runtime/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

enum class Verdict { Good, Fresh, Damaged, Unavailable };

// The statements the store runs; the check of a file prepares them too, so a
// table they can't run on counts as damaged.
constexpr const char* kSelectSql = "SELECT type, value FROM entries WHERE key = ?1";
constexpr const char* kExistsSql = "SELECT 1 FROM entries WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kEraseSql = "DELETE FROM entries WHERE key = ?1";
// A key saved before is updated in place: cheaper than an insert that meets
// its conflict first. A key the update does not find is inserted.
constexpr const char* kUpdateSql = "UPDATE entries SET type = ?2, value = ?3 WHERE key = ?1";
struct Probe {
  Verdict verdict;
  std::string reason;
};

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Probe Failure(sqlite3* db, int rc) {
  return {IsDamageCode(rc) ? Verdict::Damaged : Verdict::Unavailable, sqlite3_errmsg(db)};
}

// Runs a one-value query; the value is read as integer or text.
int QueryOne(sqlite3* db, const char* sql, long long* number, std::string* text) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    if (number) *number = sqlite3_column_int64(st, 0);
    if (text) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      *text = t ? reinterpret_cast<const char*>(t) : "";
    }
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  int frc = sqlite3_finalize(st);
  return rc != SQLITE_OK ? rc : frc;
}

// Looks at the file without changing it: is it ours, whole, or new?
Probe Inspect(sqlite3* db) {
  long long appId = 0, version = 0, objects = 0;
  int rc = QueryOne(db, "PRAGMA application_id", &appId, nullptr);
  if (rc == SQLITE_OK) rc = QueryOne(db, "PRAGMA user_version", &version, nullptr);
  if (rc == SQLITE_OK) rc = QueryOne(db, "SELECT count(*) FROM sqlite_master", &objects, nullptr);
  if (rc != SQLITE_OK) return Failure(db, rc);
  if (appId == 0 && version == 0 && objects == 0) return {Verdict::Fresh, ""};
  if (appId != SqliteFile::kApplicationId) return {Verdict::Damaged, "not a save store of this game"};
  if (version != SqliteFile::kSchemaVersion)
    return {Verdict::Damaged, "unknown save layout version " + std::to_string(version)};
  // A table that reads but can't take the store's writes (one without its
  // key constraint, say) would leave every later game unsaved.
  for (const char* sql : {kSelectSql, kExistsSql, kUpsertSql, kEraseSql, kUpdateSql}) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK)
      return IsDamageCode(rc) ? Failure(db, rc)
                              : Probe{Verdict::Damaged, std::string("wrong table layout: ") + sqlite3_errmsg(db)};
  }
  std::string check;
  rc = QueryOne(db, "PRAGMA quick_check(1)", nullptr, &check);
  if (rc != SQLITE_OK) return Failure(db, rc);
  if (check != "ok") return {Verdict::Damaged, check};
  return {Verdict::Good, ""};
}

Probe Prime(sqlite3* db, bool fresh) {
  // WAL: a commit is one append to the log, and a reader or a crash never
  // sees half of it. NORMAL sync is safe against a killed process; the
  // checkpoint on Flush syncs for power loss.
  std::string mode;
  int rc = QueryOne(db, "PRAGMA journal_mode=WAL", nullptr, &mode);
  if (rc != SQLITE_OK) return Failure(db, rc);
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failure(db, rc);
  if (!fresh) return {Verdict::Good, ""};
  const std::string init =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
      "PRAGMA application_id=" +
      std::to_string(SqliteFile::kApplicationId) +
      ";"
      "PRAGMA user_version=" +
      std::to_string(SqliteFile::kSchemaVersion) +
      ";"
      "COMMIT;";
  rc = sqlite3_exec(db, init.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Probe p = Failure(db, rc);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return p;
  }
  return {Verdict::Good, ""};
}

// save.db -> save.db.corrupt-<n>, with its journal files beside it, so the
// damaged save stays for inspection and a stale journal can't be replayed
// into the new file.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
  static const char* kCompanions[] = {"-wal", "-shm", "-journal"};
  fs::path backup;
  std::error_code ec;
  for (int n = 1;; ++n) {
    backup = path;
    backup += ".corrupt-" + std::to_string(n);
    bool taken = fs::exists(backup, ec);
    for (const char* s : kCompanions) taken = taken || fs::exists(fs::path(backup.string() + s), ec);
    if (!taken) break;
  }
  fs::rename(path, backup, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* s : kCompanions) {
    fs::path from = path.string() + s;
    if (fs::exists(from, ec)) fs::rename(from, fs::path(backup.string() + s), ec);
  }
  return backup;
}

// Files that don't even start like an SQLite database are judged before
// SQLite opens them: SQLite would otherwise throw away a journal lying
// beside a file shorter than one page.
bool LooksLikeSqlite(const fs::path& path, std::string& reason) {
  static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;  // missing or unreadable: SQLite reports it
  char head[16];
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n == 0) return true;  // an empty file is a new database
  if (n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0) return true;
  reason = "not an SQLite file";
  return false;
}

// A save that can be read but not written (a read-only data folder, a full
// disk): opened for reading only, so the player's progress still shows.
// When even a reader can't set up the write-ahead log's side files, the
// main file is read as it stands.
sqlite3* OpenForReading(const fs::path& path, std::string& reason) {
  // The second try names the file as a URI; characters with a meaning there
  // are escaped.
  std::string uri = "file:";
  for (char c : path.string()) {
    if (c == '?' || c == '#' || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  const std::pair<std::string, int> tries[] = {{path.string(), SQLITE_OPEN_READONLY},
                                               {uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
  for (const auto& [name, flags] : tries) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, 1000);
      Probe probe = Inspect(db);
      if (probe.verdict == Verdict::Good) return db;
      reason = probe.reason;
    } else {
      reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_close(db);
  }
  return nullptr;
}

// One look at the file: an open, ready connection in `out` when it is
// usable (Good), else the verdict with nothing left open. `readOnly` says
// the connection only reads: the file is whole but can't be written.
Probe OpenAndCheck(const fs::path& path, sqlite3** out, bool* readOnly) {
  std::error_code ec;
  std::string reason;
  if (fs::is_regular_file(path, ec) && !LooksLikeSqlite(path, reason)) return {Verdict::Damaged, reason};
  // A file holding a save that can't be opened for writing is still read.
  auto readInstead = [&](const Probe& failed) {
    const bool holdsData = fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
    if (failed.verdict != Verdict::Unavailable || !holdsData) return failed;
    std::string why;
    sqlite3* reader = OpenForReading(path, why);
    if (!reader) return failed;
    Log::Error("Save file " + path.string() + " can't be written (" + failed.reason +
               "); read it as it stands, and this game's progress stays in memory only");
    *out = reader;
    *readOnly = true;
    return Probe{Verdict::Good, ""};
  };
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Probe p{Verdict::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close(db);
    return readInstead(p);
  }
  sqlite3_busy_timeout(db, 1000);
  Probe probe = Inspect(db);
  if (probe.verdict == Verdict::Good || probe.verdict == Verdict::Fresh)
    probe = Prime(db, probe.verdict == Verdict::Fresh);
  // SQLite opens a write-protected file for reading without a word.
  if (probe.verdict == Verdict::Good && sqlite3_db_readonly(db, "main") == 1)
    probe = {Verdict::Unavailable, "the file is write-protected"};
  if (probe.verdict != Verdict::Good) {
    sqlite3_close(db);
    return readInstead(probe);
  }
  *out = db;
  return probe;
}

}  // namespace

std::unique_ptr<SqliteFile> SqliteFile::Open(const fs::path& path) {
  const std::string shown = path.string();
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    bool readOnly = false;
    Probe probe = OpenAndCheck(path, &db, &readOnly);
    if (probe.verdict == Verdict::Good) {
      std::unique_ptr<SqliteFile> file(new SqliteFile(db, shown));
      file->readOnly_ = readOnly;
      if (file->Prepare()) return file;
      probe = {Verdict::Unavailable, sqlite3_errmsg(db)};
    }
    if (probe.verdict == Verdict::Damaged && attempt == 0) {
      std::string why;
      if (auto backup = MoveAside(path, why)) {
        Log::Error("Save file " + shown + " is damaged or not a save (" + probe.reason + "); moved it to " +
                   backup->string() + " and started with an empty save");
        continue;
      }
      Log::Error("Save file " + shown + " is damaged or not a save (" + probe.reason + ") and can't be moved aside (" +
                 why + "); playing without saving");
      return nullptr;
    }
    Log::Error("Save file " + shown + " can't be opened (" + probe.reason +
               "); left it untouched and playing without saving");
    return nullptr;
  }
  return nullptr;
}

SqliteFile::SqliteFile(sqlite3* db, std::string pathText) : db_(db), pathText_(std::move(pathText)) {}

SqliteFile::~SqliteFile() {
  for (sqlite3_stmt* st : {select_, exists_, upsert_, update_, erase_, begin_, commit_}) sqlite3_finalize(st);
  sqlite3_close(db_);
}

bool SqliteFile::Prepare() {
  auto prep = [&](const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
  };
  return prep(kSelectSql, &select_) && prep(kExistsSql, &exists_) && prep(kUpsertSql, &upsert_) &&
         prep(kUpdateSql, &update_) && prep(kEraseSql, &erase_) && prep("BEGIN IMMEDIATE", &begin_) &&
         prep("COMMIT", &commit_);
}

void SqliteFile::FailRead(const std::string& key) const {
  throw SaveStoreError(key, "Save key '" + key + "' can't be read from " + pathText_ + ": " + sqlite3_errmsg(db_));
}

std::optional<StoredValue> SqliteFile::Read(const std::string& key) {
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) FailRead(key);
  StoredValue v;
  auto text = [](sqlite3_stmt* st, int col) {
    const void* p = sqlite3_column_blob(st, col);
    int n = sqlite3_column_bytes(st, col);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
  };
  v.type = text(select_, 0);
  switch (sqlite3_column_type(select_, 1)) {
    case SQLITE_INTEGER:
      v.column = StoredValue::Column::Integer;
      v.integer = sqlite3_column_int64(select_, 1);
      break;
    case SQLITE_FLOAT:
      v.column = StoredValue::Column::Real;
      v.real = sqlite3_column_double(select_, 1);
      break;
    case SQLITE_TEXT:
      v.column = StoredValue::Column::Text;
      v.bytes = text(select_, 1);
      break;
    case SQLITE_BLOB:
      v.column = StoredValue::Column::Blob;
      v.bytes = text(select_, 1);
      break;
    default:
      v.column = StoredValue::Column::Null;
      break;
  }
  sqlite3_reset(select_);
  return v;
}

bool SqliteFile::Exists(const std::string& key) {
  sqlite3_reset(exists_);
  sqlite3_bind_text(exists_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(exists_);
  sqlite3_reset(exists_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) FailRead(key);
  return rc == SQLITE_ROW;
}

bool SqliteFile::Write(const std::vector<StoreChange>& changes, std::string& error) {
  if (readOnly_) {
    error = "the file is open for reading only";
    return false;
  }
  auto fail = [&]() {
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // Runs a statement without values to its end.
  auto run = [](sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
  };
  if (!run(begin_)) return fail();
  // Every statement binds all of its values each time, so none is cleared.
  auto bindValue = [](sqlite3_stmt* st, const StoredValue& value) {
    sqlite3_bind_text(st, 2, value.type.data(), static_cast<int>(value.type.size()), SQLITE_STATIC);
    const auto size = static_cast<int>(value.bytes.size());
    switch (value.column) {
      case StoredValue::Column::Null:
        sqlite3_bind_null(st, 3);
        break;
      case StoredValue::Column::Integer:
        sqlite3_bind_int64(st, 3, value.integer);
        break;
      case StoredValue::Column::Real:
        sqlite3_bind_double(st, 3, value.real);
        break;
      case StoredValue::Column::Text:
        sqlite3_bind_text(st, 3, value.bytes.data(), size, SQLITE_STATIC);
        break;
      case StoredValue::Column::Blob:
        sqlite3_bind_blob(st, 3, value.bytes.data(), size, SQLITE_STATIC);
        break;
    }
  };
  for (const auto& [key, value] : changes) {
    const int keySize = static_cast<int>(key.size());
    if (!value) {
      sqlite3_bind_text(erase_, 1, key.data(), keySize, SQLITE_STATIC);
      if (!run(erase_)) return fail();
      continue;
    }
    sqlite3_bind_text(update_, 1, key.data(), keySize, SQLITE_STATIC);
    bindValue(update_, *value);
    if (!run(update_)) return fail();
    if (sqlite3_changes(db_) > 0) continue;
    sqlite3_bind_text(upsert_, 1, key.data(), keySize, SQLITE_STATIC);
    bindValue(upsert_, *value);
    if (!run(upsert_)) return fail();
  }
  if (!run(commit_)) return fail();
  return true;
}

bool SqliteFile::Checkpoint(std::string& error) {
  if (readOnly_) return true;  // nothing was written to move
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

}  // namespace eng
