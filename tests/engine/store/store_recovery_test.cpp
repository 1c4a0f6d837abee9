// Opening a save file that is damaged, foreign or out of reach.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/runtime/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteFile.h"
#include "tests/engine/store/TempDir.h"
#include "tests/engine/store/Unwritable.h"

namespace {

using eng::SaveStore;
using store_test::TempDir;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A path that can't be opened gives an empty
// string, not an error, so a test that needs the file to be there has to check that separately.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole content in binary mode. Empty `bytes` still creates the file, with length
// zero.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A real save with enough rows to span many pages.
void MakeSave(const fs::path& file) {
  // The store is local, so it is closed by the time a caller reads or damages the file.
  SaveStore store(file);
  // Row i holds 200 copies of the letter i % 26, so "key1" is 200 times 'b', a value
  // ExpectReadButNotWritten relies on. The values alone come to 60,000 bytes.
  for (int i = 0; i < 300; ++i)
    store.Save("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
  // A fatal assertion in a helper leaves only the helper; the calling test carries on.
  ASSERT_TRUE(store.Flush());
}

// Makes a sound SQLite file that holds only someone else's table and has no application id set, so
// nothing in it is damaged.
void MakeForeignDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TABLE photos(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO photos VALUES(1, x'00')",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
}

TEST(SaveStoreRecovery, ADamagedOrForeignFileIsMovedAsideReportedAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"text file", [](const fs::path& f) { WriteAll(f, "this is not a save, just some notes\n"); }},
      {"random bytes", [](const fs::path& f) { WriteAll(f, std::string(8192, '\x5a')); }},
      {"truncated save",
       [](const fs::path& f) {
         MakeSave(f);
         // The first half stays, SQLite header included, so the file still begins like a real
         // save.
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"save with a page wiped",
       [](const fs::path& f) {
         MakeSave(f);
         std::string bytes = ReadAll(f);
         // Makes sure that the wiped range lies inside the file and that data follows it.
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Overwrites bytes 4096 to 8191, the second page when pages are 4096 bytes. The header on
         // the first page is untouched, so the file still looks like a database.
         std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xee');
         WriteAll(f, bytes);
       }},
      {"another program's database", MakeForeignDatabase},
      {"our save with a table the store can't write to",
       [](const fs::path& f) {
         // Marked as ours, but its table has no key constraint to update by.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(f.string().c_str(), &db), SQLITE_OK);
         // Both ids match what the store uses, so they alone can't give this file away. The row
         // for key1 is there so that the KeyExists check below would notice old contents being
         // kept.
         const std::string sql =
             "CREATE TABLE entries(key TEXT, type TEXT NOT NULL, value);"
             "INSERT INTO entries VALUES('key1', 'string', 'x');"
             "PRAGMA application_id=" +
             std::to_string(eng::SqliteFile::kApplicationId) +
             "; PRAGMA user_version=" + std::to_string(eng::SqliteFile::kSchemaVersion) + ";";
         ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the backup is number 1 every time.
    TempDir dir;
    const fs::path file = dir / "save.db";
    c.make(file);
    const std::string original = ReadAll(file);

    // Starts after `make`, so nothing logged while building the file is counted.
    eng::LogCapture log;
    {
      // The inner scope closes this store before the backup is compared and the file is opened
      // again.
      SaveStore store(file);
      EXPECT_TRUE(store.available());
      EXPECT_FALSE(store.KeyExists("key1"));
      store.Save("gold", 5);
      ASSERT_TRUE(store.Flush());
    }
    // Fatal, because the next line indexes the first log entry.
    ASSERT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, file.string())) << log.lines()[0].text;
    const fs::path backup = dir / "save.db.corrupt-1";
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(ReadAll(backup), original);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, backup.string()));

    // A second store has to find the 5 on disk, which shows that the replacement is a working save
    // and not just values held in memory.
    SaveStore again(file);
    EXPECT_EQ(again.Load<int>("gold"), 5);
  }
}

TEST(SaveStoreRecovery, EachDamagedFileGetsItsOwnBackup) {
  TempDir dir;
  const fs::path file = dir / "save.db";
  for (int n = 1; n <= 3; ++n) {
    // Overwrites the good save that the previous round left in place, so each round meets new
    // damage. The backups must count up to 3 without replacing an earlier one.
    WriteAll(file, "garbage number " + std::to_string(n));
    SaveStore store(file);
    EXPECT_TRUE(store.available());
  }
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(ReadAll(dir / ("save.db.corrupt-" + std::to_string(n))), "garbage number " + std::to_string(n));
}

TEST(SaveStoreRecovery, AStaleJournalGoesAsideWithItsFile) {
  TempDir dir;
  const fs::path file = dir / "save.db";
  WriteAll(file, "garbage");
  // SQLite looks for a database's write-ahead log under its name plus "-wal". Left behind, this
  // one would sit beside the new save as if it belonged to it. The backup keeps the suffix at the
  // end, so the pair still matches.
  WriteAll(dir / "save.db-wal", "old journal");
  {
    SaveStore store(file);
    store.Save("x", 1);
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_EQ(ReadAll(dir / "save.db.corrupt-1-wal"), "old journal");
  SaveStore store(file);
  EXPECT_EQ(store.Load<int>("x"), 1);
}

TEST(SaveStoreRecovery, AnEmptyFileIsAFreshSaveWithoutABackup) {
  TempDir dir;
  const fs::path file = dir / "save.db";
  // SQLite takes a zero-length file for a new, empty database, so there is nothing to set aside.
  WriteAll(file, "");
  eng::LogCapture log;
  SaveStore store(file);
  EXPECT_TRUE(store.available());
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
  EXPECT_FALSE(fs::exists(dir / "save.db.corrupt-1"));
}

TEST(SaveStoreRecovery, AFileThatCantBeOpenedIsLeftAloneAndWritesStayInMemory) {
  TempDir dir;
  // A folder where the file should be, and a path under a plain file.
  fs::create_directory(dir / "save.db");
  WriteAll(dir / "save.db" / "keep.txt", "precious");
  WriteAll(dir / "plain", "not a folder");
  for (const fs::path& file : {dir / "save.db", dir / "plain" / "save.db"}) {
    SCOPED_TRACE(file.string());
    eng::LogCapture log;
    SaveStore store(file);
    EXPECT_FALSE(store.available());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, file.string()));
    // The store still answers from memory, while each commit reports failure.
    store.Save("gold", 9);
    EXPECT_EQ(store.Load<int>("gold"), 9);
    EXPECT_FALSE(store.CommitPending());
    EXPECT_FALSE(store.CommitPending());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);  // reported once, not every frame
  }
  EXPECT_EQ(ReadAll(dir / "save.db" / "keep.txt"), "precious");
  EXPECT_EQ(ReadAll(dir / "plain"), "not a folder");
  EXPECT_FALSE(fs::exists(dir / "save.db.corrupt-1"));
}

// A whole save that can't be written at launch: its values are read, writes
// stay in memory, and the file is left as it was.
// `lift` ends the cause before the file is opened again.
void ExpectReadButNotWritten(
    const fs::path& file, const std::function<void(SaveStore&)>& open, const std::function<void()>& lift = [] {}) {
  const std::string original = ReadAll(file);
  {
    eng::LogCapture log;
    SaveStore store(file);
    // The first use opens the file, so `open` decides the conditions the store meets at that
    // moment.
    open(store);
    EXPECT_TRUE(store.available());
    EXPECT_FALSE(store.writable());
    // Row 1 of MakeSave, read from the file that can't be written.
    EXPECT_EQ(store.Load<std::string>("key1"), std::string(200, 'b'));
    store.Save("gold", 5);
    store.Save("key1", std::string("changed"));
    EXPECT_EQ(store.Load<int>("gold"), 5);
    EXPECT_EQ(store.Load<std::string>("key1"), "changed");
    EXPECT_FALSE(store.CommitPending());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);  // said once, at the open
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "can't be written")) << log.lines()[0].text;
  }
  EXPECT_EQ(ReadAll(file), original);
  EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
  lift();
  // The first store is gone, and its unsaved values with it: key1 has its old value again and
  // "gold" was never on disk.
  SaveStore later(file);
  EXPECT_TRUE(later.writable());
  EXPECT_EQ(later.Load<std::string>("key1"), std::string(200, 'b'));
  EXPECT_FALSE(later.KeyExists("gold"));
}

TEST(SaveStoreRecovery, ASaveOnAFullDiskIsReadAndWritesStayInMemory) {
  TempDir dir;
  const fs::path file = dir / "save.db";
  MakeSave(file);
  ExpectReadButNotWritten(file, [](SaveStore& store) {
    // Lasts only until the lambda returns. The store must stay unwritable after that, since it
    // settles this when it opens, and so `lift` has nothing to do here.
    store_test::NoFileGrowth full;
    (void)store.available();  // opens now
  });
}

TEST(SaveStoreRecovery, ASaveInAReadOnlyFolderIsReadAndWritesStayInMemory) {
  TempDir dir;
  const fs::path file = dir / "save.db";
  MakeSave(file);
  // Held in an optional so that `lift` can end the restriction before the second open, ahead of
  // the end of the test.
  std::optional<store_test::ReadOnlyFolder> readOnly(std::in_place, dir.path(), file);
  // Where the restriction has no effect the save would be writable, and the checks would fail for
  // no fault of the store.
  if (!readOnly->binds()) GTEST_SKIP() << readOnly->whyNot();
  ExpectReadButNotWritten(
      file, [](SaveStore& store) { (void)store.available(); }, [&] { readOnly.reset(); });
}

}  // namespace
