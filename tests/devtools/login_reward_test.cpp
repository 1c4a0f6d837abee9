// The login-reward prototype: its claims by web day over the 31-day cycle,
// failed and malformed replies, and its own save file as untrusted input
// (damaged, truncated, foreign, a day outside the list, a kill mid-write).
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/Registration.h"
#include "devtools/Currency.h"
#include "devtools/DailyRewards.h"
#include "devtools/WorldTimeController.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

// The login-reward time service on 127.0.0.1.
class TimeApi {
 public:
  // Answers run on the server's threads while the test changes the reply from its own, so the
  // handler and the accessors share one mutex. The port is bound here, before the thread starts,
  // so base() is complete as soon as the object exists.
  TimeApi() {
    server_.Get("/api/Time/current/zone", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++requests_;
      zoneAsked_ = req.get_param_value("timezone");
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TimeApi() {
    // stop() ends the listening call and join() waits for the thread to leave it, before the
    // members it uses are destroyed.
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api"; }
  // Status and body change under one lock, so a request never sees the status of one reply with
  // the body of another.
  void Reply(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  // The text is put between the quotes as it is, without escaping, so it must hold no quote or
  // backslash.
  void ReplyTime(const std::string& dateTime) { Reply(200, R"({"year":2024,"dateTime":")" + dateTime + R"("})"); }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::string zoneAsked() {
    std::lock_guard lock(mutex_);
    return zoneAsked_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  // Until a test sets a reply, requests fail with this status.
  int status_ = 500;
  std::string body_ = "{}";
  int requests_ = 0;
  std::string zoneAsked_;
};

std::filesystem::path FreshDir(const std::string& name) {
  // The process id keeps two test runs at the same time out of each other's folder; remnants under
  // the same name are cleared first.
  auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Members are destroyed in reverse order, so the server, declared first, outlives the world and
// the HTTP client inside it.
struct LoginReward : ::testing::Test {
  TimeApi api;
  std::filesystem::path dir = FreshDir("dino_login_reward");
  World world;
  LogCapture log;

  void SetUp() override {
    RegisterAllTypes();
    AppPaths::SetDataDir(dir);
    // Points the prototype at the local server; it has to be set before a controller sends its
    // first request.
    WorldTimeController::baseUrlOverride = api.base();
    // Currency is static and would carry money and day over from one test to the next, so it is
    // reset on both sides of each test.
    Currency::Reset();
  }
  void TearDown() override {
    WorldTimeController::baseUrlOverride.clear();
    Currency::Reset();
    std::filesystem::remove_all(dir);
  }
  WorldTimeController* Start() {
    GameObject* go = world.CreateGameObject("World Time");
    return go->AddComponent<WorldTimeController>();
  }
  // Lets the prototype send `n` more requests (one per second of game
  // time) and handle every answer. While waiting on the answers game time
  // stands still, so no further request starts.
  bool AwaitRequests(int n) {
    // Two clocks are at work: a step of one second of game time makes the next request fall due,
    // then steps of zero handle the answer while only real time passes. The 20-second limit is
    // real time and turns a lost answer into a failure instead of a hang.
    auto& http = HttpClient::Of(world);
    for (int i = 0; i < n; ++i) {
      world.Step(1.0f);
      const auto start = std::chrono::steady_clock::now();
      while (http.pendingCount() > 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
          ADD_FAILURE() << "no answer: " << http.pendingCount() << " pending";
          return false;
        }
        world.Step(0.0f);
        std::this_thread::yield();
      }
      // The routine waiting on the answer resumes within a frame of it.
      world.Step(0.0f);
      world.Step(0.0f);
    }
    return true;
  }
};

TEST_F(LoginReward, FreshStartWithoutNetworkClaimsDayZeroThenTheFirstReplyClaimsDayOne) {
  // With a failed request there is no web time, so the claim is reckoned from the earliest date:
  // day 0 pays 100 and the next reward is due on 0001-01-02.
  api.Reply(500, "down");
  Start();
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(Currency::currentMoney, 100);
  EXPECT_EQ(Currency::day, 1);
  EXPECT_EQ(Currency::nextRewardDateTime, DateTime::MinValue().AddDays(1));
  EXPECT_TRUE(log.Contains("Dapet duit sebesar 100 dari hadiah login harian!"));
  EXPECT_EQ(api.zoneAsked(), "Asia/Jakarta");
  ASSERT_TRUE(DailyRewards::DataExists());

  // Any present-day time lies past 0001-01-02, so day 1 falls due at once. The next reward is set
  // one day after the web time, not after the old due time, which gives 2 May at 10:00:00.
  api.ReplyTime("2024-05-01T10:00:00.5");
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(Currency::currentDiamonds, 1);
  EXPECT_EQ(Currency::day, 2);
  EXPECT_EQ(Currency::nextRewardDateTime.ToString(), "2024-05-02 10:00:00");
  // Later replies on the same web day claim nothing.
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(Currency::day, 2);
  // Reads the file itself, so the claims must have been saved and not only kept in memory.
  auto saved = DailyRewards::LoadData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->currentMoney, 100);
  EXPECT_EQ(saved->currentDiamonds, 1);
  EXPECT_EQ(saved->day, 2);
}

TEST_F(LoginReward, AFutureRewardTimeClaimsAndSavesNothingUntilItIsReached) {
  // Written before the controller exists so that it starts from this state: 5 money, 6 diamonds,
  // day 3, next reward on 2 May at 09:00.
  ASSERT_TRUE(DailyRewards::SaveData(CurrencyState(5, 6, DateTime::From(2024, 5, 2, 9, 0, 0), 3)));
  // Drops what the save above logged, or the check for "Saving..." could find that line.
  log.Clear();
  const auto before = std::filesystem::last_write_time(DailyRewards::FilePath());
  api.ReplyTime("2024-05-02T08:59:59");
  Start();
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(Currency::currentMoney, 5);
  EXPECT_EQ(Currency::day, 3);
  EXPECT_EQ(std::filesystem::last_write_time(DailyRewards::FilePath()), before);
  EXPECT_FALSE(log.Contains("Saving..."));

  // Exactly the due time, one second after the replies before it: a reward is due when its time is
  // reached, not only once it has passed.
  api.ReplyTime("2024-05-02T09:00:00");
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(Currency::currentDiamonds, 6 + 2);  // day 3 pays two diamonds
  EXPECT_EQ(Currency::day, 4);
}

TEST_F(LoginReward, AMalformedReplyCountsAsAFailedRequest) {
  WorldTime good;
  ASSERT_TRUE(WorldTimeController::ReadReply(R"({"dateTime":"2024-05-01T10:00:00"})", good));
  const char* bad[] = {"", "not json", "[]", "{}", R"({"dateTime":5})", R"({"dateTime":null})"};
  for (const char* body : bad) {
    // Each body gets a fresh copy of the good time, so a reader that clears or half fills its
    // output before failing is caught.
    WorldTime t = good;
    EXPECT_FALSE(WorldTimeController::ReadReply(body, t)) << body;
    EXPECT_EQ(t.dateTime, good.dateTime) << "a bad reply leaves the last good one: " << body;
  }
  // In the running prototype: the last good time stays and the check runs.
  api.ReplyTime("2024-05-01T10:00:00");
  WorldTimeController* clock = Start();
  ASSERT_TRUE(AwaitRequests(1));
  ASSERT_EQ(Currency::day, 1);
  // The request succeeds with status 200 and valid JSON, but dateTime has the wrong type, so only
  // the reading fails. The check then runs on the old time, which is before the next reward, and
  // the day stays at 1.
  api.Reply(200, R"({"dateTime": [1, 2]})");
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(clock->worldTime.dateTime, "2024-05-01T10:00:00");
  EXPECT_EQ(Currency::day, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "malformed reply"));
}

TEST_F(LoginReward, TheCycleRunsThirtyOneDaysAndOnlyTheFirstSevenPay) {
  WorldTimeController* clock = Start();
  // Currency::LoadData() would raise this flag; it is set by hand because the world is never
  // stepped here and the check is called directly.
  Currency::initialized = true;
  struct Pay {
    int money, diamonds;
  };
  // Totals after each claim, not the payments: from the second entry to the third, money goes from
  // 100 to 300 and diamonds stay at 1, so that day pays 200 and no diamond. The seventh entry
  // equals the sixth because that day pays a dino.
  const Pay firstWeek[] = {{100, 0}, {100, 1}, {300, 1}, {300, 3}, {600, 3}, {1000, 3}, {1000, 3}};
  DateTime day = DateTime::From(2024, 1, 1, 8, 0, 0);
  auto claimOn = [&](DateTime when) {
    // Stands in for a reply. The text has a space where the service sends a T, and both forms
    // parse.
    clock->worldTime.dateTime = when.ToString();
    clock->FetchEvent();
  };
  // The date moves exactly one day per claim, so each claim lands right on the due time left by
  // the one before.
  for (int i = 0; i < 7; ++i, day = day.AddDays(1)) {
    claimOn(day);
    EXPECT_EQ(Currency::currentMoney, firstWeek[i].money) << "day " << i;
    EXPECT_EQ(Currency::currentDiamonds, firstWeek[i].diamonds) << "day " << i;
  }
  EXPECT_TRUE(log.Contains("Dapet dino type 3 dari hadiah login harian!"));
  for (int i = 7; i < 31; ++i, day = day.AddDays(1)) {
    claimOn(day);
    EXPECT_EQ(Currency::currentMoney, 1000) << "day " << i << " pays nothing";
  }
  // 31 claims have used the day numbers 0 to 30, and the number wraps to 0. The next claim is the
  // first day again: 1000 + 100 = 1100.
  EXPECT_EQ(Currency::day, 0);
  claimOn(day);
  EXPECT_EQ(Currency::currentMoney, 1100);
  EXPECT_EQ(DailyRewards::LoadData()->day, 1);
}

TEST_F(LoginReward, DamagedTruncatedOrForeignFilesAreRefusedAndKeptAside) {
  const std::string good = DailyRewards::Encode(CurrencyState(10, 2, DateTime::From(2024, 5, 1), 4));
  std::string flipped = good;
  // Changes one bit in the middle and leaves the length alone, so a check of the size can't catch
  // it.
  flipped[good.size() / 2] ^= 0x20;
  // The two day rows are properly encoded files whose day lies outside 0 to 30, so they test the
  // range check and not the damage check. The foreign row passes its length of 15 because the
  // bytes contain zeros, at which a plain C string would end.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() - 3)},
      {"padded", good + "xx"},
      {"flipped byte", flipped},
      {"foreign", std::string("\0\1\0\0\0\xff\x01\x00\x00\x00\x0c\x02\x00\x00\x00", 15) + "CurrencyState"},
      {"day outside the list", DailyRewards::Encode(CurrencyState(10, 2, DateTime::From(2024, 5, 1), 31))},
      {"negative day", DailyRewards::Encode(CurrencyState(10, 2, DateTime::From(2024, 5, 1), -1))},
      {"huge", std::string(1 << 20, 'x')},
  };
  for (const auto& c : cases) {
    {
      // The inner block closes the stream, so the bytes are on file before they are loaded.
      std::ofstream out(DailyRewards::FilePath(), std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    log.Clear();
    EXPECT_FALSE(DailyRewards::LoadData()) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused")) << c.name;
    // The refused file no longer stands under its own name, so it can't be loaded again and the
    // next row writes a new one.
    EXPECT_FALSE(DailyRewards::DataExists()) << c.name << ": moved aside";
    EXPECT_TRUE(std::filesystem::exists(dir / "data.vrx.unreadable")) << c.name;
  }
  // A refused file starts the prototype fresh.
  Currency::LoadData();
  EXPECT_TRUE(Currency::initialized);
  EXPECT_EQ(Currency::currentMoney, 0);
  std::string error;
  // The undamaged bytes still decode, which shows that the rows above failed for their changes and
  // not for the encoding.
  auto decoded = DailyRewards::Decode(good, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->day, 4);
  EXPECT_EQ(decoded->currentMoney, 10);
}

// Without the fixture's server thread: the child of a fork must not inherit
// locks another thread held.
TEST(LoginRewardFile, AKillDuringAWriteLeavesAWholeFile) {
  const auto dir = FreshDir("dino_login_reward_kill");
  AppPaths::SetDataDir(dir);
  LogCapture log;
  // Each round waits for more finished writes, 3 in the first and 14 in the last, so the kill
  // falls at different moments.
  for (int round = 0; round < 12; ++round) {
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFd[0]);
      for (int i = 0;; ++i) {
        // All the numbers follow from i, so a file mixed from two writes would show: i = 40 gives
        // money 40, diamonds 40 and day 9.
        DailyRewards::SaveData(CurrencyState(i, i, DateTime::From(2024, 1, 1).AddDays(i % 1000), i % 31));
        // One byte down the pipe reports one finished save.
        char c = 1;
        if (::write(pipeFd[1], &c, 1) != 1) ::_exit(0);
      }
    }
    ::close(pipeFd[1]);
    // Let it finish a few writes, then kill it wherever it is.
    char buf[8];
    int seen = 0;
    // At least three saves have finished before the kill, so a file must exist. The parent has
    // closed its own write end, so if the child dies early, read returns 0 and the loop ends
    // instead of waiting forever.
    while (seen < 3 + round) {
      // One read may bring several bytes, each standing for a save.
      ssize_t n = ::read(pipeFd[0], buf, sizeof buf);
      if (n <= 0) break;
      seen += static_cast<int>(n);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFd[0]);
    log.Clear();
    auto data = DailyRewards::LoadData();
    ASSERT_TRUE(data) << "round " << round << ": " << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_EQ(data->currentMoney, data->currentDiamonds);
    EXPECT_EQ(data->day, data->currentMoney % 31);
  }
  std::filesystem::remove_all(dir);
}

TEST(LoginRewardTime, DatesParseLenientlyAndBadTextIsTheMinimum) {
  // 29 February parses in 2024, a leap year, and is refused in 2023. A zone offset is accepted but
  // not applied: 23:59:59+07:00 stays 23:59:59. Fractions of a second are accepted and not shown.
  const struct {
    const char* text;
    const char* shown;  // empty: does not parse
  } cases[] = {
      {"2024-05-01T10:00:00.1234567", "2024-05-01 10:00:00"},
      {"2024-05-01 10:00", "2024-05-01 10:00:00"},
      {"2024-05-01", "2024-05-01 00:00:00"},
      {"2024-02-29T23:59:59+07:00", "2024-02-29 23:59:59"},
      {"2024-05-01T10:00:00Z", "2024-05-01 10:00:00"},
      {"2023-02-29T10:00:00", ""},
      {"2024-13-01", ""},
      {"2024-05-01T25:00:00", ""},
      {"yesterday", ""},
      {"", ""},
      {"2024-05-01T10:00:00 trailing", ""},
  };
  for (const auto& c : cases) {
    bool ok = false;
    DateTime t = DateTime::Parse(c.text, &ok);
    EXPECT_EQ(ok, *c.shown != 0) << c.text;
    EXPECT_EQ(t.ToString(), *c.shown ? std::string(c.shown) : DateTime::MinValue().ToString()) << c.text;
  }
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");
  // Five days past the last day of 9999 stop at the largest value instead of overflowing.
  EXPECT_EQ(DateTime::From(9999, 12, 31).AddDays(5).ticks, DateTime::kMaxTicks);
}

}  // namespace
