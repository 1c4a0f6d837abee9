// Records are written straight from their fields into the stored bytes:
// what they hold must be what their JSON form says, in declared order, and
// a key's reused buffers must never leak one save into the next.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/runtime/Assets.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/TempDir.h"

namespace {

// A field type whose codec knows only JSON: written through its JSON form.
struct Tint {
  // Has no Reflect, so the FieldCodec specialization below is the only description of its fields.
  int r = 0;
  int g = 0;
  bool operator==(const Tint&) const = default;
};

// A field whose writer fails on demand, as a buggy codec might.
struct Fragile {
  bool fail = false;
};

}  // namespace

// Both specializations have to come before the records that use these types, since a template
// can't be specialized after it has been instantiated. They also have to sit outside the unnamed
// namespace, which is why it closes here and opens again below.
template <>
struct eng::FieldCodec<Tint> {
  static void Read(const Json& j, Tint& out, LoadContext&) { out = {j.at("r").get<int>(), j.at("g").get<int>()}; }
  static void Write(const Tint& v, Json& out) { out = {{"r", v.r}, {"g", v.g}}; }
};

template <>
struct eng::FieldCodec<Fragile> {
  static void Read(const Json& j, Fragile& out, LoadContext&) { out.fail = j.get<bool>(); }
  static void Write(const Fragile& v, Json& out) {
    // Throws before touching out, but any field declared ahead of this one has been written by
    // then.
    if (v.fail) throw std::runtime_error("codec failed");
    out = false;
  }
};

namespace {

using eng::SaveStore;
using store_test::TempDir;

enum class Mood { CALM, ANGRY };

// b is declared before a, so alphabetical output would be told apart from declared order.
struct Inner {
  int b = 0;
  std::string a;
  static void Reflect(eng::FieldList<Inner>& f) { f.Field("b", &Inner::b).Field("a", &Inner::a); }
  bool operator==(const Inner&) const = default;
};

// Inherited fields are listed first, so baseLevel leads the stored record.
struct Base {
  int baseLevel = 0;
  static void Reflect(eng::FieldList<Base>& f) { f.Field("baseLevel", &Base::baseLevel); }
};

struct Toy : eng::Asset {};

// Every field kind, names deliberately out of alphabetical order.
struct Everything : Base {
  std::string zName;
  bool flag = false;
  std::int8_t small = 0;
  unsigned count = 0;
  std::int64_t debt = 0;
  float ratio = 0;
  double precise = 0;
  Mood mood = Mood::CALM;
  eng::Vec2 v2{0, 0};
  eng::Vec3 v3{0, 0, 0};
  eng::Vec4 v4{0, 0, 0, 0};
  eng::Quat turn{1, 0, 0, 0};
  eng::Color tint;
  std::vector<int> numbers;
  Inner inner;
  std::vector<Inner> inners;
  Tint custom;
  eng::TemplateRef templ;
  eng::AssetRef<Toy> toy;
  eng::Handle<eng::GameObject> target;
  eng::SceneEvent onDone;
  // Registered through Custom with a reader and no writer: it can be loaded but doesn't appear in
  // the stored bytes.
  int readOnly = 0;
  static void Reflect(eng::FieldList<Everything>& f) {
    f.Inherit<Base>()
        .Field("zName", &Everything::zName)
        .Field("flag", &Everything::flag)
        .Field("small", &Everything::small)
        .Field("count", &Everything::count)
        .Field("debt", &Everything::debt)
        .Field("ratio", &Everything::ratio)
        .Field("precise", &Everything::precise)
        .Field("mood", &Everything::mood)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("v4", &Everything::v4)
        .Field("turn", &Everything::turn)
        .Field("tint", &Everything::tint)
        .Field("numbers", &Everything::numbers)
        .Field("inner", &Everything::inner)
        .Field("inners", &Everything::inners)
        .Field("custom", &Everything::custom)
        .Field("templ", &Everything::templ)
        .Field("toy", &Everything::toy)
        .Field("target", &Everything::target)
        .Field("onDone", &Everything::onDone)
        .Custom("readOnly", [](Everything& e, const eng::Json& j, eng::LoadContext&) { e.readOnly = j.get<int>(); });
  }
};

// Many values sit at the edges of MessagePack's compact forms. 127 fits in one byte and 128
// doesn't; -33 is just past the one-byte negatives, which end at -32; a 31-byte string is the
// longest with a one-byte header, and zName goes beyond it. count exceeds the signed 32-bit
// maximum, and debt needs 64 bits.
Everything Sample() {
  Everything e;
  e.baseLevel = 4;
  e.zName = "Rëx, a name longer than thirty-one bytes";
  e.flag = true;
  e.small = -100;
  e.count = 4000000000u;
  e.debt = -(1LL << 40);
  e.ratio = 0.1f;
  e.precise = 0.1;
  e.mood = Mood::ANGRY;
  e.v2 = {1.5f, -2};
  e.v3 = {0, 1e-7f, 3};
  e.v4 = {1, 2, 3, 4};
  e.turn = eng::QuatFromEuler({0, 90, 0});
  e.tint = {0.25f, 0.5f, 0.75f, 1};
  e.numbers = {0, -1, 127, 128, 65536, -33};
  e.inner = {7, "in"};
  e.inners = {{1, ""}, {-300, "a string of exactly 31 bytes..."}};
  e.custom = {10, 20};
  e.templ = {"dino/trex"};
  // Only the id is set, with no asset behind it.
  e.toy.Set("ball", nullptr);
  return e;
}

// Keys of every object in the order they are stored.
void CollectKeyOrder(const nlohmann::ordered_json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      out.push_back(it.key());
      CollectKeyOrder(it.value(), out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectKeyOrder(e, out);
  }
}

TEST(StoreCodec, RecordsHoldTheirJsonFormWithFieldsInDeclaredOrder) {
  const std::vector<Everything> cases = {Sample(), Everything{}};
  for (const Everything& e : cases) {
    eng::Json expected;
    eng::WriteRecord(e, expected);
    const eng::StoredValue one = eng::StoreCodec<Everything>::Encode(e);
    const eng::StoredValue list = eng::StoreCodec<std::vector<Everything>>::Encode({e, e});
    // ordered_json keeps keys as they come in the bytes, which the order check below depends on.
    const auto stored = nlohmann::ordered_json::from_msgpack(one.bytes);
    // The dumps tell 1 from 1.0 and true from 1, which == would not.
    EXPECT_EQ(eng::Json::parse(stored.dump()).dump(), expected.dump());
    // Encodes the same record twice in a row, so state left over from the first would spoil the
    // second.
    EXPECT_EQ(eng::Json::from_msgpack(list.bytes).dump(), eng::Json::array({expected, expected}).dump());

    std::vector<std::string> order;
    CollectKeyOrder(stored, order);
    // Stops at "inners" because the two cases differ after it: the sample has two elements there,
    // each adding "b" and "a", and the default record has none.
    const std::vector<std::string> declared = {"baseLevel", "zName", "flag", "small", "count", "debt", "ratio",
                                               "precise",   "mood",  "v2",   "v3",    "v4",    "turn", "tint",
                                               "numbers",   "inner", "b",    "a",     "inners"};
    // Must stop the test when the list is short, because the next line steps declared.size()
    // places from begin().
    ASSERT_GE(order.size(), declared.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + declared.size()), declared);
    // readOnly is declared after onDone but never written, so onDone is the last key.
    EXPECT_EQ(order.back(), "onDone");
  }
}

// Unsigned 64-bit values above the signed range keep their own marker.
// (Kept apart: the content reader refuses every 64-bit unsigned value.)
struct Wide {
  std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
  static void Reflect(eng::FieldList<Wide>& f) { f.Field("huge", &Wide::huge); }
};

// The largest value, 18446744073709551615, would come back as -1 if its bits were taken as signed.
TEST(StoreCodec, UnsignedValuesAboveTheSignedRangeKeepTheirValue) {
  eng::Json expected;
  eng::WriteRecord(Wide{}, expected);
  EXPECT_EQ(eng::Json::from_msgpack(eng::StoreCodec<Wide>::Encode(Wide{}).bytes).dump(), expected.dump());
}

// Round-trips the kinds a saved record may hold beyond the common ones.
TEST(StoreCodec, NumericAndCustomFieldsRoundTripThroughTheFile) {
  TempDir dir;
  Everything e = Sample();
  // This test sets up no assets or templates, so the two references are cleared before saving
  // instead of being left naming something.
  e.toy = {};
  e.templ = {};
  {
    SaveStore store(dir / "save.db");
    store.Save("e", e);
    ASSERT_TRUE(store.Flush());
  }
  SaveStore store(dir / "save.db");
  const Everything back = store.Load<Everything>("e");
  EXPECT_EQ(back.baseLevel, e.baseLevel);
  EXPECT_EQ(back.zName, e.zName);
  EXPECT_EQ(back.small, e.small);
  EXPECT_EQ(back.count, e.count);
  EXPECT_EQ(back.debt, e.debt);
  EXPECT_EQ(back.ratio, e.ratio);
  EXPECT_EQ(back.precise, e.precise);
  EXPECT_EQ(back.mood, e.mood);
  EXPECT_EQ(back.v2, e.v2);
  EXPECT_EQ(back.v3, e.v3);
  EXPECT_EQ(back.v4, e.v4);
  // A quaternion and its negation are the same rotation, so the absolute dot product is compared
  // with 1, with some room for rounding.
  EXPECT_NEAR(std::abs(glm::dot(back.turn, e.turn)), 1.0f, 1e-5f);
  EXPECT_EQ(back.tint, e.tint);
  EXPECT_EQ(back.numbers, e.numbers);
  EXPECT_EQ(back.inner, e.inner);
  EXPECT_EQ(back.inners, e.inners);
  EXPECT_EQ(back.custom, e.custom);
}

struct Pen {
  std::string id;
  std::vector<std::string> dinos;
  static void Reflect(eng::FieldList<Pen>& f) { f.Field("id", &Pen::id).Field("dinos", &Pen::dinos); }
  bool operator==(const Pen&) const = default;
};

// Pen i gets i % 4 dinos, so list lengths run 0, 1, 2, 3, 0 and so on, and neighbouring records
// differ in size.
std::vector<Pen> Pens(int count, const std::string& tag) {
  std::vector<Pen> pens;
  for (int i = 0; i < count; ++i)
    pens.push_back({tag + std::to_string(i), std::vector<std::string>(static_cast<size_t>(i % 4), tag)});
  return pens;
}

TEST(StoreCodec, ResavingAKeyLargerOrSmallerReadsBackExactly) {
  TempDir dir;
  SaveStore store(dir / "save.db");
  // Opened before anything is saved and kept for the whole loop, so each of its reads must pick up
  // the newest commit.
  SaveStore reader(dir / "save.db");
  // Grows past the buffers' room, shrinks to nothing, changes type and back.
  const int sizes[] = {3, 200, 1, 0, 50, 2};
  for (int n : sizes) {
    SCOPED_TRACE(n);
    // Odd sizes use long strings and even ones a single letter, so the step from 200 to 1 changes
    // both the number of records and the length of their text.
    const std::string tag = n % 2 ? "odd-tag-long-enough-to-matter-" : "e";
    const auto pens = Pens(n, tag);
    store.Save("pens", pens);
    store.Save("name", std::string(static_cast<size_t>(n), 'x'));
    // Read while still pending; the reader below checks the same data after the commit.
    EXPECT_EQ(store.Load<std::vector<Pen>>("pens"), pens);
    ASSERT_TRUE(store.CommitPending());
    EXPECT_EQ(reader.Load<std::vector<Pen>>("pens"), pens);
    EXPECT_EQ(reader.Load<std::string>("name"), std::string(static_cast<size_t>(n), 'x'));
    // Turns the key into an int, so the next round has to change it back into a list while reusing
    // it.
    store.Save("pens", n);
    ASSERT_TRUE(store.CommitPending());
    EXPECT_EQ(reader.Load<int>("pens"), n);
  }
}

// n comes before contents, so when Fragile throws, the record is already partly encoded.
struct Crate {
  int n = 0;
  Fragile contents;
  static void Reflect(eng::FieldList<Crate>& f) { f.Field("n", &Crate::n).Field("contents", &Crate::contents); }
};

TEST(StoreCodec, ASaveWhoseEncodingThrowsLeavesTheKeyAsItWas) {
  TempDir dir;
  SaveStore store(dir / "save.db");
  store.Save("crate", Crate{1, {}});
  // Fails over a value that is still pending; the earlier Crate with n = 1 has to stay readable
  // and be the one committed.
  EXPECT_THROW(store.Save("crate", Crate{2, {true}}), std::runtime_error);
  EXPECT_EQ(store.Load<Crate>("crate").n, 1);
  EXPECT_THROW(store.Save("fresh", Crate{3, {true}}), std::runtime_error);
  EXPECT_FALSE(store.KeyExists("fresh"));
  // Counts only the first crate: the failed save of "fresh" must not leave an empty entry behind.
  EXPECT_EQ(store.pendingCount(), 1u);
  ASSERT_TRUE(store.CommitPending());

  // The same failure with the value already committed. Nothing may be queued, or the next commit
  // could replace the good row.
  EXPECT_THROW(store.Save("crate", Crate{4, {true}}), std::runtime_error);
  EXPECT_EQ(store.pendingCount(), 0u);
  SaveStore reader(dir / "save.db");
  EXPECT_EQ(reader.Load<Crate>("crate").n, 1);
  EXPECT_EQ(store.Load<Crate>("crate").n, 1);
}

}  // namespace
