// Saves already on players' phones: fixtures/save_before.db was written once
// by the game's save-all before records were encoded from their field
// tables. It must load whole, and a save-all of what it loaded must write
// every row back byte for byte.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "core/save/SaveManager.h"
#include "engine/runtime/Runtime.h"
#include "tests/core/SaveStandIns.h"

using namespace eng;

namespace {

// A save of every area holding values of every stored kind: strings short
// and long, non-ASCII text, ints of each MessagePack width and sign, floats
// that are not whole, lists of strings, empty lists.
void FillEveryArea(CoreAreas& core, RanchAreas& ranch) {
  // The amounts are picked by their MessagePack size: 2 fits in the type byte, 300 needs 16 bits
  // and 70000 needs 32. The test compares the loaded fixture with these values, so one cannot be
  // changed here without a fixture that holds the same.
  core.items = {{{}, "egg", 2, 0}, {{}, "meat", 300, 1}, {{}, "berries", 70000, 2}};
  for (int i = 0; i < 3; ++i) {
    DinoStatus d;
    d.dinoID = "raptor";
    // Gives OWN100, OWN101 and OWN102, which the farm and the pen at the end of this function
    // refer to.
    d.dinoOwnID = "OWN" + std::to_string(100 + i);
    // Covers an empty name, one with an emoji and a trailing space, and one above 31 bytes, where
    // MessagePack leaves its shortest string form.
    d.playerRenameDino = i == 0 ? "" : i == 1 ? "Rexy ✨ " : "A name longer than thirty-one bytes, kept";
    d.isEverMet = d.isHaveTamed = true;
    d.isInShelter = i == 1;
    d.isWorking = i == 2;
    d.isReadyToEvolution = i == 0;
    d.level = 12 + i;
    d.currentExp = i == 2 ? 70000 : 200;
    d.currentHunger = 62.75f;
    d.currentHealth = 180;
    d.maxExp = 900;
    d.maxHunger = 100.5f;
    d.maxHealth = 5000000;
    d.kandangIndex = i == 1 ? 0 : -1;
    core.dinos.push_back(d);
  }
  core.dex = {{"raptor", true}, {"trike", false}};
  core.player = {"Ayu Lestari", 3, 2, -7, 8, 9, 10, {{{}, "lasso_gold", true, true, 1, 0}, {{}, "sling", false}}};
  core.currency = {2500000, -40, 3, 40000};
  core.expedition = {-100, 6, {{"raptor", 5, 6}, {"trike", 0, -40000}}};
  core.progress = {7, 70, 700};
  core.hunger = {55.25f, 90};
  core.energy = {9, 30};
  core.claims = {{"bp1", true}, {"bp2", false}};
  core.quests = {{{"q1", true, false, false, 1, 3}, {"q2", false, true, true, 3, 3}},
                 {{"q1", true, false, false, 1, 3}}};
  core.achievements = {
      1, 2, 3, 4, 5, 6, {{"raptor", 1, 2, 3, 4}}, {{"egg", 9}}, {{"a1", true}, {"a2"}}, {{"a1", true}}};
  core.codes = {{"WELCOME", true}};
  core.locale = "id";
  ranch.farms = {{"farm0", true, "farm_basic", "OWN102", 1.5f, 12.125f, 3}, {"farm1", false, "", "", 0, 0, 0}};
  ranch.shelters = {{"pen0", true, "pen_wood", {"OWN101", "OWN100"}, 2.5f, 120.75f}, {"pen1", false, "", {}, 0, 0}};
}

// One row of the entries table. The SQLite storage class is compared along with the content, so a
// number that comes back as text counts as a change.
struct Row {
  std::string type;
  int column = SQLITE_NULL;
  std::string value;  // the column's bytes, or its number as text
  bool operator==(const Row&) const = default;
};

// If the file cannot be opened or the query not prepared, the statement stays null and the result
// is an empty map. The caller's check on the number of rows catches that.
std::map<std::string, Row> RowsOf(const std::filesystem::path& file) {
  std::map<std::string, Row> rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries", -1, &st, nullptr);
  auto bytes = [&](int col) {
    // SQLite returns a null pointer for NULL and for a blob of length zero, so both become an
    // empty string. The pointer is fetched before the size, because fetching it may convert the
    // value and change its length.
    const void* p = sqlite3_column_blob(st, col);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, col)))
             : std::string();
  };
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    // The type of the value column is read before its content, since reading an integer as bytes
    // converts it and the type is no longer defined afterwards.
    Row r{bytes(1), sqlite3_column_type(st, 2), {}};
    if (r.column == SQLITE_FLOAT)
      r.value = std::to_string(sqlite3_column_double(st, 2));
    else
      r.value = bytes(2);
    rows[bytes(0)] = r;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// The stand-in keeps every player value it is handed, so that a save-all
// writes back all that loaded.
class PlayerKeepingAreas : public CoreAreas {
 public:
  void Load(int lassoLevel, int slingshotLevel, int lassoHealth, int slingshotHealth, int lassoMax, int slingshotMax,
            std::vector<SkinOwned> skins) override {
    // Load is not given the player's name, so it is carried over from the current value. The new
    // record is built in full before it replaces the old one.
    player = {player.playerName, lassoLevel, slingshotLevel, lassoHealth,
              slingshotHealth,   lassoMax,   slingshotMax,   std::move(skins)};
  }
};

struct Game {
  World world;
  CoreAreas* core = nullptr;
  RanchAreas* ranch = nullptr;
  SaveManager* save = nullptr;
  // The store is opened and the areas are created before the SaveManager, so both are in place
  // when the first frame runs the load.
  explicit Game(const std::filesystem::path& file) {
    world.Service<SaveStore>().Open(file);
    GameObject* owners = world.CreateGameObject("owners");
    core = owners->AddComponent<PlayerKeepingAreas>();
    ranch = owners->AddComponent<RanchAreas>();
    save = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
  }
};

// The process id keeps test programs running at the same time apart, and the removal clears what
// an earlier run with the same id may have left.
std::filesystem::path FreshDir() {
  auto dir = std::filesystem::temp_directory_path() / ("dino_save_format_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

template <class T>
std::string Bytes(const T& v) {
  // Compares records by their stored form, so they need no equality operator of their own and a
  // float has to match exactly.
  return StoreCodec<T>::Encode(v).bytes;
}

TEST(SaveFormat, ASaveWrittenBeforeLoadsWholeAndIsWrittenBackByteForByte) {
  const auto dir = FreshDir();
  const auto fixture = std::filesystem::path(SAVE_FIXTURES) / "save_before.db";
  const auto file = dir / "save.db";
  // Read from a copy: even a reader of a journalled file leaves files beside it.
  std::filesystem::copy_file(fixture, dir / "before.db");
  std::filesystem::copy_file(fixture, file);
  const auto before = RowsOf(dir / "before.db");
  // Stops here if the fixture could not be read, since an empty map would let the final loop pass
  // without comparing anything. A new key in the save changes this number.
  ASSERT_EQ(before.size(), 42u);  // every key a save-all writes
  {
    // The inner scope ends the game before the file is read again below.
    Game g(file);
    g.world.RunFrames(1, 0.02f);  // the load
    for (int area = 0; area < static_cast<int>(SaveAreaId::Count); ++area)
      EXPECT_FALSE(g.save->LoadFailed(static_cast<SaveAreaId>(area))) << "area " << area;
    CoreAreas core;
    RanchAreas ranch;
    FillEveryArea(core, ranch);
    // What loaded is what was saved, record for record.
    EXPECT_EQ(Bytes(g.core->items), Bytes(core.items));
    EXPECT_EQ(Bytes(g.core->dinos), Bytes(core.dinos));
    // These literal checks do not go through the codec. They would notice a fault that encodes the
    // loaded and the expected record in the same wrong way.
    EXPECT_EQ(g.core->dinos[1].playerRenameDino, "Rexy ✨ ");
    EXPECT_EQ(g.core->dinos[2].currentExp, 70000);
    EXPECT_EQ(g.core->dinos[0].currentHunger, 62.75f);
    EXPECT_EQ(Bytes(g.core->dex), Bytes(core.dex));
    EXPECT_EQ(Bytes(g.core->player.skins), Bytes(core.player.skins));
    EXPECT_EQ(g.core->player.playerName, "Ayu Lestari");
    EXPECT_EQ(g.core->player.lassoCurrHealth, -7);
    EXPECT_EQ(std::tie(g.core->currency.gold, g.core->currency.diamond), std::make_tuple(2500000, -40));
    EXPECT_EQ(Bytes(g.core->expedition.specificDinoBeaten), Bytes(core.expedition.specificDinoBeaten));
    EXPECT_EQ(g.core->hunger.currentHunger, 55.25f);
    EXPECT_EQ(Bytes(g.core->claims), Bytes(core.claims));
    EXPECT_EQ(Bytes(g.core->quests.allQuest), Bytes(core.quests.allQuest));
    EXPECT_EQ(Bytes(g.core->quests.allActiveQuest), Bytes(core.quests.allActiveQuest));
    EXPECT_EQ(Bytes(g.core->achievements.allStatus), Bytes(core.achievements.allStatus));
    EXPECT_EQ(Bytes(g.core->achievements.specificDinoStatuses), Bytes(core.achievements.specificDinoStatuses));
    EXPECT_EQ(Bytes(g.core->codes), Bytes(core.codes));
    EXPECT_EQ(Bytes(g.ranch->farms), Bytes(ranch.farms));
    EXPECT_EQ(Bytes(g.ranch->shelters), Bytes(ranch.shelters));
    EXPECT_EQ(g.ranch->shelters[0].activeDinoIDs, (std::vector<std::string>{"OWN101", "OWN100"}));
    // Nothing was changed since the load, so this save should reproduce the file. The flush has to
    // come before the rows are read again, or pending writes could be missed.
    g.save->Save(true);
    g.world.Service<SaveStore>().Flush();
  }
  const auto after = RowsOf(file);
  EXPECT_EQ(after.size(), before.size());
  // Equal counts together with each old key being found mean that no row was added or lost.
  for (const auto& [key, row] : before) {
    auto it = after.find(key);
    ASSERT_NE(it, after.end()) << key;
    EXPECT_EQ(it->second, row) << "row '" << key << "' changed";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
