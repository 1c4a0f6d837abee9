// Typed values in and out of the save store, reads of pending writes, the
// per-frame commit, and failures of typed reads.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::SaveStore;
using store_test::TempDir;

enum class Mood { CALM, ANGRY, SCARED };

// Carries no data of its own: a reference to it is judged only by the id it stores and the pointer
// it resolves to.
struct Toy : eng::Asset {};

// Used both as a direct field and as a list element of Ranch. The defaulted comparison lets
// EXPECT_EQ compare whole vectors of it, and compares speed exactly.
struct Stats {
  int hp = 0;
  float speed = 0;
  static void Reflect(eng::FieldList<Stats>& f) { f.Field("hp", &Stats::hp).Field("speed", &Stats::speed); }
  bool operator==(const Stats&) const = default;
};

// A dozen fields of every kind a saved record uses.
struct Ranch {
  std::string id;
  std::string nick;
  bool tamed = false;
  bool working = false;
  int level = 0;
  int pen = -1;
  float hunger = 0;
  Mood mood = Mood::CALM;
  Stats stats;
  std::vector<std::string> tags;
  std::vector<Stats> history;
  eng::Vec3 home{0, 0, 0};
  eng::AssetRef<Toy> toy;
  int notStored = 7;  // not in Reflect: reads back at its default
  // These strings are the names in the stored form. The bad-number test below edits records by
  // them, as in j["hunger"], so renaming one here means changing it there too.
  static void Reflect(eng::FieldList<Ranch>& f) {
    f.Field("id", &Ranch::id)
        .Field("nick", &Ranch::nick)
        .Field("tamed", &Ranch::tamed)
        .Field("working", &Ranch::working)
        .Field("level", &Ranch::level)
        .Field("pen", &Ranch::pen)
        .Field("hunger", &Ranch::hunger)
        .Field("mood", &Ranch::mood)
        .Field("stats", &Ranch::stats)
        .Field("tags", &Ranch::tags)
        .Field("history", &Ranch::history)
        .Field("home", &Ranch::home)
        .Field("toy", &Ranch::toy);
  }
};

// Tests fill this by position, so {"egg", 3, 2} means amount 3 and slotIndex 2; reordering the
// members would silently change them. The hand-written bytes in the damage test spell the stored
// names itemID and amount.
struct Slot {
  std::string itemID;
  int amount = 0;
  int slotIndex = 0;
  static void Reflect(eng::FieldList<Slot>& f) {
    f.Field("itemID", &Slot::itemID).Field("amount", &Slot::amount).Field("slotIndex", &Slot::slotIndex);
  }
};

// Same stored names as Slot plus one: a later version of the record.
struct SlotV2 {
  std::string itemID;
  int amount = 0;
  int slotIndex = 0;
  // The default is not zero, so a field that kept its default can be told from one that was merely
  // zeroed.
  int durability = 100;
  static void Reflect(eng::FieldList<SlotV2>& f) {
    f.Field("itemID", &SlotV2::itemID)
        .Field("amount", &SlotV2::amount)
        .Field("slotIndex", &SlotV2::slotIndex)
        .Field("durability", &SlotV2::durability);
  }
};

class SaveStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it has to stay declared after it. GoogleTest makes a new fixture object for
  // each test, so no test sees another's file. Opening a second store on this path is how tests
  // look at what was really committed.
  std::filesystem::path file = dir / "save.db";
};

// Gives the fields values unlike their defaults, working aside, so a field lost in storage shows
// up as a difference. A null toy gives a record that refers to no asset.
Ranch SampleRanch(const Toy* toy) {
  Ranch r;
  r.id = "trex";
  // Quotes, a newline, non-ASCII letters and a format placeholder in one string: text that was
  // escaped or formatted on its way to the file would come back changed.
  r.nick = "Rëx \"the\" king\n{0}";
  r.tamed = true;
  r.level = 12;
  r.pen = 3;
  r.hunger = 0.1f;
  r.mood = Mood::SCARED;
  r.stats = {250, 3.75f};
  // The empty first element must survive as an element; a list of two would mean it was dropped.
  r.tags = {"", "boss", "ünïcode"};
  r.history = {{1, 0.5f}, {2, -1.25f}};
  r.home = {1.5f, -2.0f, 1e-7f};
  r.toy = eng::AssetRef<Toy>(toy);
  // Differs from the default on purpose: reading 7 back, not 99, proves that a field left out of
  // Reflect is not stored.
  r.notStored = 99;
  return r;
}

// Floats are compared with plain equality, so storage must keep them exact, 0.1f and 1e-7f
// included. notStored is left out because it is expected to differ after a round trip.
void ExpectSameRanch(const Ranch& a, const Ranch& b) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.nick, b.nick);
  EXPECT_EQ(a.tamed, b.tamed);
  EXPECT_EQ(a.working, b.working);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.pen, b.pen);
  EXPECT_EQ(a.hunger, b.hunger);
  EXPECT_EQ(a.mood, b.mood);
  EXPECT_EQ(a.stats, b.stats);
  EXPECT_EQ(a.tags, b.tags);
  EXPECT_EQ(a.history, b.history);
  EXPECT_EQ(a.home, b.home);
  // The id shows that the name was kept; the pointer shows that it resolved to the same asset
  // object again.
  EXPECT_EQ(a.toy.id(), b.toy.id());
  EXPECT_EQ(a.toy.get(), b.toy.get());
}

// The first store lives in an inner scope and is gone before the second one opens, so the values
// read back can only have come from the file. The world outlives both, because the asset reference
// resolves through its database.
TEST_F(SaveStoreTest, EveryValueKindRoundTripsThroughTheFile) {
  eng::World world;  // for the asset reference
  auto toy = std::make_unique<Toy>();
  toy->id = "ball";
  // Taken before the move below, which leaves toy empty.
  const Toy* ball = toy.get();
  world.Service<eng::AssetDatabase>().Add(std::move(toy));

  const char oddBytes[] = "bytes\0\xff\xfe not utf-8";
  // The explicit length keeps the zero byte in the middle; building from the pointer alone would
  // stop after "bytes". The minus one drops the terminator that sizeof counts.
  const std::string odd(oddBytes, sizeof oddBytes - 1);
  const std::vector<bool> bools = {true, false, false, true, true};
  const Ranch ranch = SampleRanch(ball);
  // The middle record has nearly everything at its default, which covers empty strings and lists
  // inside a record; the last one covers a null asset reference.
  std::vector<Ranch> herd = {ranch, Ranch{}, SampleRanch(nullptr)};
  herd[1].id = "empty-ish";
  {
    SaveStore store(file);
    // The lowest int, written as a difference because 2147483648 does not fit an int literal.
    store.Save("int", -2147483647 - 1);
    store.Save("float", 3.14159f);
    store.Save("inf", -std::numeric_limits<float>::infinity());
    store.Save("nan", std::nanf(""));
    store.Save("bool", true);
    store.Save("string", std::string("Dino Ranch ✓"));
    store.Save("odd", odd);
    store.Save("empty", std::string());
    store.Save("bools", bools);
    store.Save("noBools", std::vector<bool>{});
    store.Save("ranch", ranch);
    store.Save("herd", herd);
    store.Save("noHerd", std::vector<Ranch>{});
    ASSERT_TRUE(store.Flush());
  }
  SaveStore store(file);
  EXPECT_EQ(store.Load<int>("int"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.Load<float>("float"), 3.14159f);
  EXPECT_EQ(store.Load<float>("inf"), -std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, so EXPECT_EQ could never pass here.
  EXPECT_TRUE(std::isnan(store.Load<float>("nan")));
  EXPECT_TRUE(store.Load<bool>("bool"));
  EXPECT_EQ(store.Load<std::string>("string"), "Dino Ranch ✓");
  EXPECT_EQ(store.Load<std::string>("odd"), odd);
  // The default "x" must not appear: a stored empty string is a value, not a missing key.
  EXPECT_EQ(store.Load<std::string>("empty", "x"), "");
  EXPECT_EQ(store.Load<std::vector<bool>>("bools"), bools);
  EXPECT_TRUE(store.Load<std::vector<bool>>("noBools").empty());
  Ranch back = store.Load<Ranch>("ranch");
  ExpectSameRanch(back, ranch);
  EXPECT_EQ(back.notStored, 7);
  auto herdBack = store.Load<std::vector<Ranch>>("herd");
  // Fatal on a mismatch, because the loop below indexes herdBack by the size of herd.
  ASSERT_EQ(herdBack.size(), herd.size());
  for (size_t i = 0; i < herd.size(); ++i) ExpectSameRanch(herdBack[i], herd[i]);
  EXPECT_TRUE(store.Load<std::vector<Ranch>>("noHerd").empty());
}

// The lookups are made first while the writes are pending and again after the commit, since the
// pending writes and the file must both tell "saveLocale" from "savelocale".
TEST_F(SaveStoreTest, KeysAreCaseSensitiveAndDefaultsOnlyStandInForMissingKeys) {
  SaveStore store(file);
  store.Save("saveLocale", "id");
  store.Save("bonesInScene", std::vector<bool>{true});
  EXPECT_TRUE(store.KeyExists("saveLocale"));
  EXPECT_FALSE(store.KeyExists("savelocale"));
  EXPECT_EQ(store.Load<std::string>("SaveLocale", "en"), "en");
  EXPECT_EQ(store.Load<std::string>("saveLocale", "en"), "id");
  EXPECT_TRUE(store.Load<std::vector<bool>>("bonesInOther", {}).empty());
  // Without a default argument a missing key is an error, not a zero.
  EXPECT_THROW(store.Load<int>("missing"), eng::SaveKeyMissing);
  ASSERT_TRUE(store.CommitPending());
  EXPECT_FALSE(store.KeyExists("savelocale"));
  EXPECT_EQ(store.Load<std::string>("saveLocale", "en"), "id");
}

// A committed 10 stays in the file during the middle part, so each read there has to prefer the
// pending change over the stored row.
TEST_F(SaveStoreTest, ReadsSeePendingWritesDeletesAndRetypes) {
  SaveStore store(file);
  store.Save("gold", 10);
  ASSERT_TRUE(store.CommitPending());

  store.Save("gold", 25);
  EXPECT_EQ(store.Load<int>("gold"), 25);
  // The file still holds 10 here; the pending delete must hide it, so the read below falls back to
  // its default of -1.
  store.DeleteKey("gold");
  EXPECT_FALSE(store.KeyExists("gold"));
  EXPECT_EQ(store.Load<int>("gold", -1), -1);
  store.Save("gold", std::string("now a text"));
  EXPECT_EQ(store.TypeOf("gold"), "string");
  // A save, a delete and a save of another type leave one pending entry, because a later change to
  // a key replaces the earlier one.
  EXPECT_EQ(store.pendingCount(), 1u);
  ASSERT_TRUE(store.CommitPending());

  SaveStore other(file);
  EXPECT_EQ(other.Load<std::string>("gold"), "now a text");
  // The other store has already read this key. Finding it gone after the commit shows that it asks
  // the file again and does not keep its earlier answer.
  store.DeleteKey("gold");
  ASSERT_TRUE(store.CommitPending());
  EXPECT_FALSE(other.KeyExists("gold"));
}

// No conversion is attempted even where the value would fit: the int 5 is refused as a float, and
// a single record is refused as a list of one.
TEST_F(SaveStoreTest, ReadingAsAnotherTypeThrowsNamingTheKeyAndBothTypes) {
  SaveStore store(file);
  store.Save("i", 5);
  store.Save("f", 5.0f);
  store.Save("s", std::string("5"));
  store.Save("b", true);
  store.Save("bools", std::vector<bool>{true});
  store.Save("slots", std::vector<Slot>{{"egg", 1, 0}});
  store.Save("slot", Slot{"egg", 1, 0});
  ASSERT_TRUE(store.CommitPending());

  struct Case {
    std::function<void()> read;
    std::string key, stored, requested;
  };
  // Type names of records carry their namespace, so moving or renaming Slot changes the strings
  // expected here.
  const Case cases[] = {
      {[&] { store.Load<float>("i"); }, "i", "int", "float"},
      {[&] { store.Load<int>("f", 0); }, "f", "float", "int"},
      {[&] { store.Load<int>("s"); }, "s", "string", "int"},
      {[&] { store.Load<int>("b"); }, "b", "bool", "int"},
      {[&] { store.Load<std::string>("bools"); }, "bools", "list<bool>", "string"},
      {[&] { store.Load<std::vector<SlotV2>>("slots"); }, "slots", "list<(anonymous namespace)::Slot>",
       "list<(anonymous namespace)::SlotV2>"},
      {[&] { store.Load<Slot>("slots"); }, "slots", "list<(anonymous namespace)::Slot>", "(anonymous namespace)::Slot"},
      {[&] { store.Load<std::vector<Slot>>("slot"); }, "slot", "(anonymous namespace)::Slot",
       "list<(anonymous namespace)::Slot>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " as " + c.requested);
    try {
      c.read();
      // Reached only when the read returned normally.
      ADD_FAILURE() << "no exception";
    } catch (const eng::SaveTypeError& e) {
      EXPECT_EQ(e.key(), c.key);
      EXPECT_EQ(e.storedType(), c.stored);
      EXPECT_EQ(e.requestedType(), c.requested);
      std::string msg = e.what();
      // Searched for with its quotes, because a key such as "i" or "s" would turn up by chance in
      // nearly any message.
      EXPECT_NE(msg.find("'" + c.key + "'"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.stored), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.requested), std::string::npos) << msg;
    }
  }
}

// Writes a raw cell, as a damaged or hand-edited file would hold it.
void PutRaw(const std::filesystem::path& file, const std::string& key, const std::string& type,
            const std::function<void(sqlite3_stmt*)>& bindValue) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // The entries table must already exist, so callers open a SaveStore on the file first. Replacing
  // on conflict lets a test write the same key again and again.
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr),
      SQLITE_OK);
  // SQLITE_TRANSIENT makes SQLite take its own copy of the text. Parameter 3 is left to bindValue,
  // so the caller also chooses whether the cell holds a blob, text or an integer.
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, type.c_str(), -1, SQLITE_TRANSIENT);
  bindValue(st);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(SaveStoreTest, DamagedValuesFailTheirOwnKeyOnly) {
  // The damaged rows carry the correct type name, so they get past the type check and fail on
  // their contents.
  const std::string slotType = eng::StoreCodec<std::vector<Slot>>::TypeName();
  {
    SaveStore store(file);
    store.Save("good", 1);
    ASSERT_TRUE(store.Flush());
  }
  auto blob = [](std::string bytes) {
    // Captures the bytes by value, since the returned function runs after the parameter is gone.
    return [bytes](sqlite3_stmt* st) {
      sqlite3_bind_blob(st, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    };
  };
  auto text = [](std::string t) {
    return [t](sqlite3_stmt* st) { sqlite3_bind_text(st, 3, t.c_str(), -1, SQLITE_TRANSIENT); };
  };
  PutRaw(file, "garbage", slotType, blob("\xc1\xc1\xc1"));
  // In MessagePack this announces a list of one record with three fields, then ends after the
  // first field's name.
  PutRaw(file, "truncated", slotType, blob("\x91\x83\xa6itemID"));
  // A hundred thousand lists, each opening inside the last and none finished: the decoder must
  // report an error, not exhaust the stack.
  PutRaw(file, "deep", slotType, blob(std::string(100000, '\x91')));
  // A record whose amount is the text "ten". The literal is split after \xa6 because a hex escape
  // takes in every hex digit that follows, and the "a" of "amount" is one.
  PutRaw(file, "wrongField", slotType,
         blob("\x91\x81\xa6"
              "amount\xa3"
              "ten"));
  // A single record where the type promises a list.
  PutRaw(file, "notList", slotType,
         blob("\x81\xa6"
              "amount\x01"));
  // The type column says int, but 2 to the power 40 is beyond its range. A value stored alone like
  // this fails, whereas the same number inside a record is clamped, as the next test shows.
  PutRaw(file, "bigInt", "int", [](sqlite3_stmt* st) { sqlite3_bind_int64(st, 3, 1LL << 40); });
  // Text is refused even though it would parse as a number.
  PutRaw(file, "textInt", "int", text("12"));
  PutRaw(file, "badBools", "list<bool>", text("01x"));
  PutRaw(file, "badBool", "bool", [](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, 2); });

  // Opening succeeds despite the damaged rows; each one is reported only when its own key is
  // loaded.
  SaveStore store(file);
  for (const char* key : {"garbage", "truncated", "deep", "wrongField", "notList"}) {
    SCOPED_TRACE(key);
    try {
      store.Load<std::vector<Slot>>(key);
      ADD_FAILURE() << "no exception";
    } catch (const eng::SaveStoreError& e) {
      EXPECT_EQ(e.key(), key);
      EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(store.Load<int>("bigInt"), eng::SaveStoreError);
  EXPECT_THROW(store.Load<int>("textInt"), eng::SaveStoreError);
  EXPECT_THROW(store.Load<std::vector<bool>>("badBools"), eng::SaveStoreError);
  EXPECT_THROW(store.Load<bool>("badBool"), eng::SaveStoreError);
  EXPECT_EQ(store.Load<int>("good"), 1);
}

// One number a field can't hold costs that field only: not finite, it
// keeps the field's default; out of the field's range, it takes the nearest
// bound; the record's other fields and the list's other records keep their
// stored values, and a warning names the key and the field.
TEST_F(SaveStoreTest, ABadNumberInARecordCostsOnlyItsFieldWithAWarningNamingKeyAndField) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const float fmax = std::numeric_limits<float>::max();
  struct Row {
    const char* what;
    std::function<void(eng::Json&)> tamper;  // on the first record's stored form
    std::function<void(Ranch&)> expect;      // what the first record reads back as
    const char* field;                       // as the warning names it
  };
  // Worked outcomes: 2 to the power 40 in level becomes INT_MAX; 3e38, a whole number past the
  // range, does too; 2.5 has no int value and leaves the default 0, not 2 or 3. Negative infinity
  // also gives the default, not the lowest float.
  const Row rows[] = {
      {"float not a number", [&](eng::Json& j) { j["hunger"] = nan; }, [](Ranch& r) { r.hunger = 0; }, "[0].hunger"},
      {"float infinite", [&](eng::Json& j) { j["hunger"] = -inf; }, [](Ranch& r) { r.hunger = 0; }, "[0].hunger"},
      {"float past its range", [](eng::Json& j) { j["hunger"] = 1e300; }, [&](Ranch& r) { r.hunger = fmax; },
       "[0].hunger"},
      {"int past its range", [](eng::Json& j) { j["level"] = 1LL << 40; }, [](Ranch& r) { r.level = INT_MAX; },
       "[0].level"},
      {"int below its range", [](eng::Json& j) { j["pen"] = -(1LL << 40); }, [](Ranch& r) { r.pen = INT_MIN; },
       "[0].pen"},
      {"int given as a fraction", [](eng::Json& j) { j["level"] = 2.5; }, [](Ranch& r) { r.level = 0; }, "[0].level"},
      {"int given as a huge float", [](eng::Json& j) { j["level"] = 3e38; }, [](Ranch& r) { r.level = INT_MAX; },
       "[0].level"},
      {"nested record", [&](eng::Json& j) { j["stats"]["speed"] = nan; }, [](Ranch& r) { r.stats.speed = 0; },
       "[0].stats.speed"},
      {"record in a list field", [](eng::Json& j) { j["history"][1]["hp"] = 1LL << 40; },
       [](Ranch& r) { r.history[1].hp = INT_MAX; }, "[0].history[1].hp"},
      {"vector component", [&](eng::Json& j) { j["home"][1] = nan; }, [](Ranch& r) { r.home.y = 0; }, "[0].home[1]"},
  };
  const std::string type = eng::StoreCodec<std::vector<Ranch>>::TypeName();
  {
    // Creates the table that PutRaw inserts into.
    SaveStore store(file);
    store.Save("good", 1);
    ASSERT_TRUE(store.Flush());
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // No toy, as this test has no world to resolve one from.
    Ranch stored = SampleRanch(nullptr);
    Ranch second = stored;
    second.id = "second";
    eng::Json list = eng::Json::array();
    for (const Ranch& r : {stored, second}) {
      eng::Json j;
      eng::WriteRecord(r, j);
      list.push_back(j);
    }
    row.tamper(list[0]);
    // A binary form is needed because JSON text has no way to write NaN or infinity.
    const std::vector<std::uint8_t> bytes = eng::Json::to_msgpack(list);
    PutRaw(file, "ranch", type, [&](sqlite3_stmt* st) {
      sqlite3_bind_blob(st, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    });

    // Made anew for each row and before the load, so the count below covers this row's warning
    // alone.
    eng::LogCapture log;
    SaveStore store(file);
    std::vector<Ranch> back;
    ASSERT_NO_THROW(back = store.Load<std::vector<Ranch>>("ranch"));
    ASSERT_EQ(back.size(), 2u);
    // Starts from the untampered record and changes one field, so the comparison also catches
    // damage to its neighbours.
    Ranch expected = stored;
    row.expect(expected);
    ExpectSameRanch(back[0], expected);
    ExpectSameRanch(back[1], second);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
    // The leading [0] is the record's place in the list. The colon closes the path, so a longer
    // path that begins the same way does not match.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("Save key 'ranch', field ") + row.field + ":"));
  }
}

TEST_F(SaveStoreTest, RecordsReadByFieldNameSoAddedFieldsKeepTheirDefaults) {
  SaveStore store(file);
  ASSERT_TRUE(store.available());
  // Stored by an older build: same key, same names, one field fewer.
  eng::StoredValue old = eng::StoreCodec<std::vector<Slot>>::Encode({{"egg", 3, 2}});
  // Relabelled as the newer type, since the type check would otherwise refuse the row before any
  // field is read. The bytes still hold only Slot's three fields.
  old.type = eng::StoreCodec<std::vector<SlotV2>>::TypeName();
  PutRaw(file, "inventory", old.type, [&](sqlite3_stmt* st) {
    sqlite3_bind_blob(st, 3, old.bytes.data(), static_cast<int>(old.bytes.size()), SQLITE_TRANSIENT);
  });
  auto slots = store.Load<std::vector<SlotV2>>("inventory");
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].itemID, "egg");
  EXPECT_EQ(slots[0].amount, 3);
  EXPECT_EQ(slots[0].slotIndex, 2);
  EXPECT_EQ(slots[0].durability, 100);
}

// In the first step Update saves 1, the peek system still reads 0 from the file, and the commit
// follows. In the second step the peek reads 1 and the file ends at 2.
TEST_F(SaveStoreTest, AWorldCommitsEachFramesWritesAtItsEnd) {
  struct Saver : eng::Component {
    int frame = 0;
    void Update() override {
      ++frame;
      auto& store = SaveStore::Get();
      store.Save("frame", frame);
      store.Save("name", "frame " + std::to_string(frame));
      // Visible to the writer at once.
      EXPECT_EQ(store.Load<int>("frame"), frame);
    }
  };
  eng::World world;
  SaveStore::Get().Open(file);
  world.CreateGameObject("saver")->AddComponent<Saver>();

  SaveStore observer(file);
  // Neither the default 0 nor a real frame number, so a peek that never ran cannot pass for one
  // that found nothing.
  int seenBeforeCommit = -1;
  world.AddSystem(eng::Phase::EndOfFrame, 0, "peek", [&] { seenBeforeCommit = observer.Load<int>("frame", 0); });

  world.Step(0.02f);
  EXPECT_EQ(seenBeforeCommit, 0);  // nothing on disk during the frame
  EXPECT_EQ(observer.Load<int>("frame"), 1);
  EXPECT_EQ(observer.Load<std::string>("name"), "frame 1");
  EXPECT_EQ(SaveStore::Get().pendingCount(), 0u);
  world.Step(0.02f);
  EXPECT_EQ(seenBeforeCommit, 1);
  EXPECT_EQ(observer.Load<int>("frame"), 2);
}

// No step is run, so no frame's end can write the value; only the end of the world can. The
// world's store is never given a path, which ties it to save.db in the data folder.
TEST_F(SaveStoreTest, AWorldStoreUsesTheDataFolderAndFlushesWhenTheWorldEnds) {
  eng::AppPaths::SetDataDir(dir.path());
  {
    eng::World world;
    SaveStore::Get().Save("gold", 40);
  }
  // The setting is global, so it is cleared for later tests, but only after the world has used it
  // for its last write.
  eng::AppPaths::SetDataDir({});
  SaveStore store(file);
  EXPECT_EQ(store.Load<int>("gold"), 40);
}

TEST_F(SaveStoreTest, KeysAndValuesAreBoundNotSpliced) {
  // Pasted into a statement, the quote would close the string literal and the rest would run as
  // SQL, dropping the table. Bound as a parameter it is plain text, both as key and as value.
  const std::string nasty = "x'); DROP TABLE entries; --";
  SaveStore store(file);
  store.Save(nasty, nasty);
  store.Save("a\"b", 1);
  ASSERT_TRUE(store.CommitPending());
  SaveStore other(file);
  EXPECT_EQ(other.Load<std::string>(nasty), nasty);
  EXPECT_EQ(other.Load<int>("a\"b"), 1);
}

}  // namespace
