/*
 * Pins down small runtime rules that gameplay code leans on: event dispatch, rounding, random
 * draws, persistent singletons, logging and reading numbers from JSON. The tests share no fixture,
 * so each builds the state it needs. The random source, the console settings and the singleton
 * handle are static, however, and outlive a test's local objects. Tests that change them therefore
 * put them back before ending, or a later test in the same process would start from altered state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"

using namespace eng;

TEST(EventTest, SnapshotDispatchSurvivesChangesInsideAHandler) {
  Event<int> ev;
  std::vector<std::string> calls;
  // Declared ahead of the first handler because that handler captures it by reference; the real
  // value is assigned before the first Invoke.
  Subscription b = 0;
  Subscription a = ev.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    // The handler goes on using its captures after this call, so dispatch has to keep the running
    // callable alive until it returns.
    ev.Unsubscribe(a);                                                       // itself
    ev.Unsubscribe(b);                                                       // a later one: still called this time
    ev.Subscribe([&](int x) { calls.push_back("c" + std::to_string(x)); });  // joins next time
  });
  b = ev.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
  calls.clear();
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"c2"}));

  int owner = 0;
  ev.Subscribe([&](int) { calls.push_back("owned"); }, &owner);
  ev.Subscribe([&](int) { calls.push_back("owned2"); }, &owner);
  // One call drops both subscriptions made under this owner key, while the ownerless "c" handler
  // stays and yields "c3".
  ev.UnsubscribeOwner(&owner);
  calls.clear();
  ev.Invoke(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"c3"}));
}

TEST(RoundingTest, HalfToEvenInSinglePrecision) {
  struct Case {
    float in;
    int out;
  };
  // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. In float, 0.7f * 15 lands on 10.5
  // and so gives 10, where rounding halves up would give 11.
  for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{0.5f, 0}, Case{1.5f, 2}, Case{-2.5f, -2}, Case{-0.5f, 0},
                 Case{2.4999f, 2}, Case{2.5001f, 3}, Case{0.7f * 15, 10}, Case{10.0f, 10}})
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  EXPECT_EQ(Mathf::Round(4.5f), 4.0f);
}

TEST(RandomTest, DrawRulesAtTheEdges) {
  World w;
  auto src = std::make_shared<ScriptedRandomSource>();
  Random::SetSource(src);
  // Integer range excludes the upper bound even for a unit draw of exactly 1.
  src->Push(0.0);
  EXPECT_EQ(Random::Range(3, 7), 3);
  // Over a span of 4 this draw scales to 3.999996, whose whole part 3 gives 3 + 3 = 6. A draw of
  // 1.0 scales to 4 and must be held at 6 instead of reaching 7.
  src->Push(0.999999);
  EXPECT_EQ(Random::Range(3, 7), 6);
  src->Push(1.0);
  EXPECT_EQ(Random::Range(3, 7), 6);
  EXPECT_EQ(Random::Range(5, 5), 5);  // equal bounds: the bound, no draw used
  src->Push(0.5);
  EXPECT_EQ(Random::Range(0, 2), 1);
  // Float range includes both ends; Value lies in [0, 1].
  src->Push(1.0);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 4.0f), 4.0f);
  src->Push(0.0);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 4.0f), 2.0f);
  src->Push(1.0);
  EXPECT_FLOAT_EQ(Random::Value(), 1.0f);
  EXPECT_EQ(src->Remaining(), 0u);

  // The seeded source covers every integer and never reaches the bound.
  Random::InitState(7);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 4000; ++i) {
    int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen[v]++;
  }
  // An even spread is about 1000 per value, so 800 leaves room for chance while still catching a
  // skewed range.
  for (int n : seen) EXPECT_GT(n, 800);
  Random::SetSource(nullptr);
}

namespace {
struct Manager : Component {
  static Handle<Manager> instance;
  bool claimed = false;
  void Awake() override { claimed = ClaimPersistentSingleton(this, instance); }
};
Handle<Manager> Manager::instance;
}  // namespace

TEST(SingletonTest, LaterCopyDestroysItsOwnObjectOnly) {
  World w;
  GameObject* parent = w.CreateGameObject("Managers");
  // Awake has run by the time AddComponent returns, since the claim is checked next without a
  // Step.
  auto* first = w.CreateGameObject("First", parent)->AddComponent<Manager>();
  EXPECT_TRUE(first->claimed);
  EXPECT_EQ(first->transform().parent(), nullptr);  // moved to the root to be kept
  EXPECT_TRUE(first->gameObject()->persistent());

  GameObject* second = w.CreateGameObject("Second");
  second->AddComponent<Manager>();
  w.Step(0.02f);
  EXPECT_EQ(Manager::instance.get(), first);
  EXPECT_EQ(w.Find("Second"), nullptr);
  EXPECT_NE(w.Find("Managers"), nullptr);
  // The handle is static, so it is cleared before this world goes away.
  Manager::instance = nullptr;
}

TEST(LogTest, CaptureKeepsTextsAndColourTags) {
  LogCapture log;
  Log::Error("<color=red>Repair Slingshot FAILED</color>");
  Log::Info("LOADED");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "<color=red>Repair Slingshot FAILED</color>");
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_LT(log.IndexOf("FAILED"), log.IndexOf("LOADED"));
}

// Developer traces reach every sink at their severity, but the console
// prints them only when verbose (the game's --verbose).
TEST(LogTest, DeveloperLinesPrintOnlyWhenVerbose) {
  struct Console {
    std::FILE* file = std::tmpfile();
    Console() {
      Log::SetConsoleEnabled(true);
      Log::SetConsoleStream(file);
    }
    ~Console() {
      Log::SetConsoleStream(nullptr);
      Log::SetConsoleLevel(LogLevel::Info);
      Log::SetConsoleVerbose(false);
      Log::SetConsoleEnabled(false);
      std::fclose(file);
    }
    // Returns only what was printed since the previous call: the stream is swapped for an empty
    // temporary file each time.
    std::string Take() {
      std::string out;
      std::rewind(file);
      for (int c; (c = std::fgetc(file)) != EOF;) out += static_cast<char>(c);
      std::fclose(file);
      file = std::tmpfile();
      Log::SetConsoleStream(file);
      return out;
    }
  } console;
  ASSERT_NE(console.file, nullptr);
  auto writeAll = [] {
    Log::Debug("HOVERING");
    Log::DebugWarning("GA ADA");
    Log::DebugError("<color=red>Repair Lasso FAILED</color>");
    Log::Info("Nav mesh built");
    Log::Warning("Save file checkpoint failed");
  };
  LogCapture log;
  writeAll();
  // The capture gets all five lines with verbose off, though the console prints two. Even
  // DebugError stays off the console, so severity alone doesn't let a developer line through.
  ASSERT_EQ(log.lines().size(), 5u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
  EXPECT_EQ(log.lines()[2].text, "<color=red>Repair Lasso FAILED</color>");
  EXPECT_EQ(console.Take(), "Nav mesh built\n[warning] Save file checkpoint failed\n");

  Log::SetConsoleVerbose(true);
  writeAll();
  EXPECT_EQ(console.Take(),
            "HOVERING\n[warning] GA ADA\n[error] <color=red>Repair Lasso FAILED</color>\nNav mesh built\n"
            "[warning] Save file checkpoint failed\n");
  // Verbose is still on here, so the level filter acts by itself: both Info-level lines vanish,
  // and developer warnings and errors remain.
  Log::SetConsoleLevel(LogLevel::Warning);
  writeAll();
  EXPECT_EQ(console.Take(),
            "[warning] GA ADA\n[error] <color=red>Repair Lasso FAILED</color>\n"
            "[warning] Save file checkpoint failed\n");
}

TEST(FieldsTest, WholeNumbersKeepTheirFullRange) {
  struct Case {
    const char* json;
    bool ok;
    unsigned long long expect;
  };
  LoadContext ctx;
  // The largest value is 2^64 - 1, which a detour through double would round. -1 must throw, not
  // wrap round, and 3.5 must throw, not truncate to 3.
  for (Case c : {Case{"18446744073709551615", true, 18446744073709551615ull}, Case{"0", true, 0}, Case{"-1", false, 0},
                 Case{"3.5", false, 0}}) {
    // Starts at a value no case expects, so reading 0 proves the field was written.
    std::uint64_t v = 7;
    Json j = Json::parse(c.json);
    if (c.ok) {
      ReadField(j, v, ctx);
      EXPECT_EQ(v, c.expect) << c.json;
    } else {
      EXPECT_THROW(ReadField(j, v, ctx), ContentError) << c.json;
    }
  }
  std::uint8_t small = 0;
  // 300 exceeds the 8-bit maximum of 255; a plain cast would quietly store 44.
  EXPECT_THROW(ReadField(Json(300), small, ctx), ContentError);
  int neg = 0;
  ReadField(Json(-5), neg, ctx);
  EXPECT_EQ(neg, -5);
}
