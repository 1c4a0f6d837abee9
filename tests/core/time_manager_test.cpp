// The time service: the one-second tick, the per-scene clock, the web time
// and the offline seconds computed from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/save/SaveKeys.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/time/TimeManager.h"
#include "engine/net/Reachability.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/core/WebTimeServer.h"

using namespace eng;

namespace {

// Each accepted row names an instant by its Unix seconds, so different spellings must meet: 10:00
// at +07:00 is 03:00 UTC, and the form with a space and no offset is read as UTC too. All of them
// give 1714532400. The rejected rows cover a day and a month that do not exist, hour 24, a missing
// time, trailing text and a dot without digits.
TEST(WebDateTimeText, ParsesTheServiceFormsAndRejectsEverythingElse) {
  struct Row {
    const char* text;
    bool ok;
    long long unixSeconds;
  };
  const Row rows[] = {
      {"2024-05-01T10:00:00+07:00", true, 1714532400},
      {"2024-05-01T10:00:00.987654+07:00", true, 1714532400},
      {"2024-05-01T03:00:00Z", true, 1714532400},
      {"2024-05-01 03:00:00", true, 1714532400},
      {"2024-02-29T00:00:00+00:00", true, 1709164800},
      {"2023-02-29T00:00:00+00:00", false, 0},
      {"2024-13-01T00:00:00Z", false, 0},
      {"2024-05-01T24:00:00Z", false, 0},
      {"2024-05-01", false, 0},
      {"2024-05-01T10:00:00+07:00 trailing", false, 0},
      {"2024-05-01T10:00:00.+07:00", false, 0},
      {"", false, 0},
      {"5/1/2024 10:00:00 AM", false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    auto t = WebDateTime::Parse(r.text);
    // An assert rather than an expect, because the next check dereferences the optional and must
    // not run when parsing failed.
    ASSERT_EQ(t.has_value(), r.ok);
    if (r.ok) {
      // The value is kept in microseconds. Integer division drops the fraction, so the .987654 row
      // compares equal to the row without one.
      EXPECT_EQ(t->unixMicros / 1000000, r.unixSeconds);
    }
  }
  // The stored text reads back to the same instant, offset included.
  auto t = WebDateTime::Parse("1999-12-31T23:59:59.5-03:30");
  ASSERT_TRUE(t);
  // Comparing the whole parsed values, not just the seconds, catches a lost half second or a lost
  // negative offset. The text form pads the fraction to six digits, so .5 comes back as .500000.
  EXPECT_EQ(WebDateTime::Parse(t->ToString()), t);
  EXPECT_EQ(t->ToString(), "1999-12-31T23:59:59.500000-03:30");
  // Whole seconds truncate toward zero either way.
  auto a = *WebDateTime::Parse("2024-05-01T10:00:00.900+07:00");
  // From .900 to 2.100 is 1.2 s. Truncation gives 1 forwards and -1 backwards, where rounding down
  // would give -2 for the second.
  auto b = *WebDateTime::Parse("2024-05-01T10:00:02.100+07:00");
  EXPECT_EQ(WholeSecondsBetween(a, b), 1);
  EXPECT_EQ(WholeSecondsBetween(b, a), -1);
}

// The result is an int while the input is 64 bits wide. 2^40 is far above the int maximum and its
// low 32 bits are all zero, so a plain narrowing would turn a very long absence into 0 seconds
// instead of the top value.
TEST(OfflineSeconds, ClampToZeroAndTheIntTop) {
  EXPECT_EQ(TimeManager::ClampOfflineSeconds(-5), 0);
  EXPECT_EQ(TimeManager::ClampOfflineSeconds(0), 0);
  EXPECT_EQ(TimeManager::ClampOfflineSeconds(3723), 3723);
  EXPECT_EQ(TimeManager::ClampOfflineSeconds(std::int64_t(1) << 40), std::numeric_limits<int>::max());
}

// Each test gets its own directory, web server and world. Setup makes the world but no
// TimeManager: a test first prepares the server reply and the stored preferences, then calls Make,
// and the launch logic runs on the frames it steps afterwards.
struct TimeFixture : ::testing::Test {
  std::filesystem::path dir;
  WebTimeServer server;
  LogCapture log;
  std::unique_ptr<World> world;
  TimeManager* time = nullptr;
  // Counts the ticks of every manager created by Make and is not reset by NewWorld, so tests
  // compare against a value taken beforehand.
  int ticks = 0;
  ScopedReachability network{true};

  TimeFixture() {
    static int n = 0;
    // The process id and a counter keep directories apart between parallel runs and between tests
    // of one run.
    dir = std::filesystem::temp_directory_path() /
          ("dino_time_test_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The host is a static shared by the whole process. It has to be set before a manager asks for
    // the time, and the destructor clears it so it does not outlast this server.
    TimeManager::webTimeHost = server.host();
    NewWorld();
  }
  ~TimeFixture() override {
    // The world goes first, since it has the preferences file open inside the directory that is
    // removed below.
    world.reset();
    TimeManager::webTimeHost.clear();
    std::filesystem::remove_all(dir);
  }
  // A new run of the game on the same preferences file.
  void NewWorld() {
    // Without this reset the new world would be constructed while the old one still existed,
    // because an assignment destroys the old object last. After this call the time pointer is
    // stale until Make runs again.
    world.reset();
    world = std::make_unique<World>();
    world->Service<PlayerPrefs>().Open(dir / "prefs.db");
  }
  PlayerPrefs& prefs() { return world->Service<PlayerPrefs>(); }
  void Make() {
    time = world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    time->OnTimeChange.Subscribe([this] { ++ticks; });
  }
};

// The tick needs strictly more than one second since the last one. At 0.25 s a frame, 1.0 is not
// enough and 1.25 ticks; at 0.5 s the first tick comes at 1.5. Both steps are exact in binary, so
// the recorded times can be compared with plain equality.
TEST_F(TimeFixture, OneTickAFrameAfterMoreThanOneSecondOfGameTime) {
  server.Reply(500, "down");
  struct Row {
    float dt;
    std::vector<float> tickTimes;  // game time of the frames that tick, within 5 s
  };
  const Row rows[] = {{0.25f, {1.25f, 2.5f, 3.75f, 5.0f}}, {0.5f, {1.5f, 3.0f, 4.5f}}};
  std::vector<float> seen;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dt);
    NewWorld();
    Make();
    seen.clear();
    time->OnTimeChange.Subscribe([&] { seen.push_back(Time::time()); });
    world->RunFor(5.0f, r.dt);
    EXPECT_EQ(seen, r.tickTimes);
    EXPECT_FLOAT_EQ(time->TimeElapsed(), 5.0f);
    // TimeElapsed moves on every frame, but this value is taken at a tick. At 0.5 s a frame it
    // still reads 4.5 when the clock is at 5.
    EXPECT_FLOAT_EQ(time->GetTimeElapsedInSecondFLOAT(), r.tickTimes.back());
  }
  // A 10 s hitch ticks once, and the next tick counts from it.
  int before = ticks;
  // The world left by the last row stands at 5.0 s, so this frame ends at 15. The next second ends
  // at exactly 16.0, which is not more than one second later, and the half second after it brings
  // the tick.
  world->Step(10.0f);
  EXPECT_EQ(ticks, before + 1);
  EXPECT_FLOAT_EQ(time->GetTimeElapsedInSecondFLOAT(), 15.0f);
  EXPECT_EQ(time->GetTimeElapsedInSecondINT(), 15);
  world->RunFor(1.0f, 0.5f);
  EXPECT_EQ(ticks, before + 1);
  world->Step(0.5f);
  EXPECT_EQ(ticks, before + 2);
  // Paused: no clock moves and nothing ticks.
  time->SetIsPaused(true);
  float elapsed = time->TimeElapsed();
  world->RunFor(3.0f, 0.5f);
  EXPECT_EQ(ticks, before + 2);
  EXPECT_FLOAT_EQ(time->TimeElapsed(), elapsed);
}

TEST_F(TimeFixture, SceneChangesResetTheSceneClockAndOnlyTheHomeSceneReportsIt) {
  server.Reply(500, "down");
  auto* scenes = world->CreateGameObject("Scenes")->AddComponent<SceneHandlerManager>();
  Make();
  // The manager has to run one frame before it listens to OnSceneChanged; an event raised earlier
  // would not reach it.
  world->Step(0.5f);  // first frame: subscribe
  ScenePortalSO home, field;
  home.sceneName = "Parvo Scene";
  field.sceneName = "Hutan Scene";
  std::vector<float> reported;
  // The listener reads the scene clock during the event. Getting 3 here and 0 right after the call
  // shows that the report comes before the reset.
  time->OnGetTimeElasedOnScene.Subscribe([&] { reported.push_back(time->TimeElapsedOnScene()); });
  world->RunFor(2.0f, 0.5f);
  // Moving to the field discards the 2.5 s gathered so far without reporting them, so the later
  // report holds just the 3 s spent there.
  scenes->OnSceneChanged.Invoke(&field);
  EXPECT_TRUE(reported.empty());
  EXPECT_FLOAT_EQ(time->TimeElapsedOnScene(), 0.0f);
  world->RunFor(3.0f, 0.5f);
  scenes->OnSceneChanged.Invoke(&home);
  EXPECT_EQ(reported, std::vector<float>{3.0f});
  EXPECT_FLOAT_EQ(time->TimeElapsedOnScene(), 0.0f);
}

TEST_F(TimeFixture, FirstRunComputesNothingAndStoresTheWebTimeAfterTheFirstInterval) {
  server.ReplyTime("2024-05-01T10:00:00.250+07:00");
  Make();
  // Starts at -1 to tell an event that carried 0 from an event that was never raised.
  int resolvedWith = -1;
  time->OnLaunchTimeResolved.Subscribe([&](int s) { resolvedWith = s; });
  world->Step(0.25f);
  EXPECT_TRUE(log.Contains("Connect With Internet"));
  EXPECT_TRUE(time->GetIsLaunchTimeResolved());
  EXPECT_EQ(resolvedWith, 0);
  EXPECT_EQ(time->GetOnlineTimePassed(), 0);
  // Together with the first frame this makes exactly 5.0 s. The countdown then stands at 0, which
  // does not yet trigger a request.
  world->RunFor(4.75f, 0.25f);
  EXPECT_EQ(server.requests(), 0);
  EXPECT_FALSE(prefs().HasKey(PrefKeys::kTime));
  world->Step(0.25f);  // the countdown passes below 0
  // The reply arrives some frames after the request, so the test steps until the key appears
  // instead of counting frames.
  ASSERT_TRUE(StepUntil(*world, [&] { return prefs().HasKey(PrefKeys::kTime); }));
  EXPECT_EQ(WebDateTime::Parse(prefs().GetString(PrefKeys::kTime)), WebDateTime::Parse("2024-05-01T10:00:00.25+07:00"));
  EXPECT_TRUE(time->CurrentTime().has_value());
}

// With a stored time, the launch result depends on the server. The manager stays unresolved until
// the reply or its failure arrives, then resolves exactly once. Failures give 0 offline seconds,
// and so does a stored time that lies after the received one.
TEST_F(TimeFixture, LaunchWithAStoredTimeComputesTheOfflineSecondsFromTheReply) {
  struct Row {
    const char* what;
    const char* storedTime;
    int status;
    std::string body;
    int offline;
    bool connected;
  };
  // This is 04:02:03.9 UTC. Against the stored 03:00:00 UTC it gives 3600 + 120 + 3 = 3723 whole
  // seconds. The server error row sends the same valid body, so there the status alone must cause
  // the failure.
  const std::string later = R"({"datetime":"2024-05-01T11:02:03.900+07:00"})";
  const Row rows[] = {
      // Fractional seconds and an offset other than the stored one: 1 h 2 min 3.9 s.
      {"success", "2024-05-01T03:00:00Z", 200, later, 3723, true},
      {"server error", "2024-05-01T03:00:00Z", 500, later, 0, false},
      {"no datetime", "2024-05-01T03:00:00Z", 200, R"({"timezone":"Asia/Jakarta"})", 0, false},
      {"datetime not a time", "2024-05-01T03:00:00Z", 200, R"({"datetime":"soon"})", 0, false},
      {"not json", "2024-05-01T03:00:00Z", 200, "<html>", 0, false},
      {"clock set back", "2024-05-02T03:00:00Z", 200, later, 0, true},
      {"stored time unreadable", "yesterday", 200, later, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    NewWorld();
    // Stored before Make, so the manager finds the value on its first frame.
    prefs().SetString(PrefKeys::kTime, r.storedTime);
    server.Reply(r.status, r.body);
    Make();
    int connected = 0, disconnected = 0, resolvedWith = -1, resolvedCount = 0;
    time->OnConnectedToInternet.Subscribe([&] { ++connected; });
    time->OnDisconnectedToInternet.Subscribe([&] { ++disconnected; });
    time->OnLaunchTimeResolved.Subscribe([&](int s) {
      resolvedWith = s;
      ++resolvedCount;
    });
    world->Step(0.001f);
    bool unreadable = std::string(r.what) == "stored time unreadable";
    if (!unreadable) {
      // Before the reply lands the catch-up must wait: not resolved, reads 0.
      EXPECT_FALSE(time->GetIsLaunchTimeResolved());
      EXPECT_EQ(time->GetOnlineTimePassed(), 0);
    }
    ASSERT_TRUE(StepUntil(*world, [&] { return time->GetIsLaunchTimeResolved(); }));
    EXPECT_EQ(time->GetOnlineTimePassed(), r.offline);
    EXPECT_EQ(resolvedWith, r.offline);
    // The store that follows the launch also asks the server, and it must not raise the resolved
    // event again.
    EXPECT_EQ(resolvedCount, 1);
    if (unreadable) {
      EXPECT_EQ(connected + disconnected, 0);  // treated as missing: no request at all
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "'time' is not a date and time"));
      continue;
    }
    // At this point just the launch request has finished, so exactly one of the two events has
    // been raised. The clock set back row counts as connected: the reply was good and only the
    // difference was clamped.
    EXPECT_EQ(connected, r.connected ? 1 : 0);
    EXPECT_EQ(disconnected, r.connected ? 0 : 1);
    // The launch then runs a store: a received time replaces "time"; without
    // one the old value stays.
    ASSERT_TRUE(StepUntil(*world, [&] { return connected + disconnected >= 2; }));
    // The wait above needs two events, one from the launch request and one from the store after
    // it. Checking sooner could still see the old value.
    if (r.connected) {
      EXPECT_EQ(WebDateTime::Parse(prefs().GetString(PrefKeys::kTime)),
                WebDateTime::Parse("2024-05-01T11:02:03.9+07:00"));
    } else {
      EXPECT_EQ(prefs().GetString(PrefKeys::kTime), r.storedTime);
    }
  }
}

TEST_F(TimeFixture, FirstGameTimeIsStoredOnceAndDeleteDataClearsBoth) {
  server.ReplyTime("2024-05-01T10:00:00+07:00");
  Make();
  world->Step(0.25f);
  time->SaveFirstGameTime();
  ASSERT_TRUE(StepUntil(*world, [&] { return prefs().HasKey(PrefKeys::kFirstGameTime); }));
  EXPECT_TRUE(log.Contains("Save First Game Time"));
  // A different reply makes an overwrite visible: if the stored time were replaced, the load below
  // would return 2030.
  server.ReplyTime("2030-01-01T00:00:00+07:00");
  time->SaveFirstGameTime();  // already stored: nothing happens
  // Emptying the field forces LoadFirstGameTime to fill it from the preferences, so the comparison
  // tests the stored text and not a value left in memory.
  time->_playerFirstGameTime.reset();
  time->LoadFirstGameTime();
  EXPECT_EQ(time->PlayerFirstGameTime(), WebDateTime::Parse("2024-05-01T10:00:00+07:00"));
  // Gives the key a value by hand, so its absence afterwards must come from DeleteData.
  prefs().SetString(PrefKeys::kTime, "x");
  time->DeleteData();
  EXPECT_FALSE(prefs().HasKey(PrefKeys::kTime));
  EXPECT_FALSE(prefs().HasKey(PrefKeys::kFirstGameTime));
}

}  // namespace
