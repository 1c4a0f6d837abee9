/*
 * Runs HttpClient against servers on the local machine and checks how requests end: reply, error,
 * timeout, cancel or shutdown. Get hands back a handle at once, the world's frames move the
 * request on, and the handle turns done when the response is final. The tests therefore step the
 * world until a condition holds instead of sleeping. The fixture shares one server, one world and
 * that world's client within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/JsonReply.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/TlsServer.h"

using namespace eng;
using Steady = std::chrono::steady_clock;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Steps frames until `done` holds; the loopback reply needs real time, so
// the bound is on the wall clock (a failing test ends instead of hanging).
template <class Pred>
bool StepUntil(World& world, Pred done, double wallLimitSeconds = 20) {
  auto start = Steady::now();
  // The condition is tested before the time limit, so a request that is already done costs no
  // frame, and one finished by the last step still counts.
  while (!done()) {
    if (std::chrono::duration<double>(Steady::now() - start).count() > wallLimitSeconds) return false;
    world.Step(kDt);
    std::this_thread::yield();
  }
  return true;
}

// The order of the members matters. The client is looked up in the world, so the world comes
// first, and the server is destroyed last, after the world and its pending requests have gone.
struct Http : ::testing::Test {
  LoopbackServer server;
  World world;
  HttpClient& client = HttpClient::Of(world);
};

TEST_F(Http, OutcomesOfEachKindOfReply) {
  struct Case {
    const char* name;
    std::string url;
    HttpError error;
    int status;
    const char* body;  // nullptr: not checked
    std::size_t maxBody = 1u << 20u;
  };
  // Status is 0 when no HTTP reply was received. An oversized reply keeps its status of 200 but
  // loses its body: /big sends 2 MiB against a limit of 65536 bytes.
  const Case cases[] = {
      {"ok", server.Url("/ok"), HttpError::None, 200, LoopbackServer::kOkBody},
      {"server error", server.Url("/fail"), HttpError::Status, 500, "server broke"},
      {"not found", server.Url("/nothing-here"), HttpError::Status, 404, nullptr},
      {"garbage is still a reply", server.Url("/garbage"), HttpError::None, 200, nullptr},
      {"too large", server.Url("/big"), HttpError::TooLarge, 200, "", 64 * 1024},
      {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", HttpError::Network, 0, ""},
      {"tls to a plain server", server.Url("/ok", "https"), HttpError::Network, 0, ""},
      {"other scheme", "file:///etc/passwd", HttpError::InvalidUrl, 0, ""},
      {"empty", "", HttpError::InvalidUrl, 0, ""},
      {"not a url", "not a url at all", HttpError::InvalidUrl, 0, ""},
      {"header smuggled into the url", server.Url("/ok\r\nX-Injected: 1"), HttpError::InvalidUrl, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpOptions opt;
    opt.maxBodyBytes = c.maxBody;
    HttpRequest req = client.Get(c.url, opt);
    ASSERT_TRUE(StepUntil(world, [&] { return req.isDone(); }));
    const HttpResponse& r = req.response();
    EXPECT_EQ(r.error, c.error) << HttpErrorName(r.error) << ": " << r.errorText;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.ok(), c.error == HttpError::None);
    // The error text is filled in exactly when the request failed, so it can be shown without
    // checking the error code as well.
    EXPECT_EQ(r.errorText.empty(), r.ok());
    if (c.body) {
      EXPECT_EQ(r.body, c.body);
    }
    // What the web time reader does next: only the good reply yields a time.
    JsonResult json = ParseJsonReply(r);
    // A failed parse leaves a null value, and reading a member from that gives an empty optional,
    // so no check is needed first.
    auto datetime = JsonMember<std::string>(json.value, "datetime");
    EXPECT_EQ(datetime.has_value(), std::string(c.name) == "ok");
    EXPECT_EQ(json.ok(), std::string(c.name) == "ok") << json.error;
  }
  // Every finished request must have left the client, failed ones included.
  EXPECT_EQ(client.pendingCount(), 0);
}

// The peer's certificate is checked: a server no CA vouches for gets no request.
TEST_F(Http, UntrustedCertificateIsRefused) {
  SelfSignedTlsServer tls;
  ASSERT_TRUE(tls.valid());
  HttpRequest req = client.Get(tls.Url("/ok"));
  ASSERT_TRUE(StepUntil(world, [&] { return req.isDone(); }));
  EXPECT_EQ(req.response().error, HttpError::Network);
  // A refused connection gives the same Network error, so the text is what proves the certificate
  // was the cause.
  EXPECT_NE(req.response().errorText.find("certificate"), std::string::npos) << req.response().errorText;
  EXPECT_TRUE(req.response().body.empty());
}

TEST_F(Http, NothingHappensUntilAFramePolls) {
  HttpRequest req = client.Get(server.Url("/ok"));
  EXPECT_FALSE(req.isDone());
  EXPECT_EQ(req.response().status, 0);
  EXPECT_EQ(req.response().error, HttpError::Pending);
  EXPECT_FALSE(req.response().ok()) << "a pending request must not read as a success";
  EXPECT_EQ(client.pendingCount(), 1);
  ASSERT_TRUE(StepUntil(world, [&] { return req.isDone(); }));
  EXPECT_TRUE(req.response().ok());
}

// A stalled server: frames keep running and stay short, other requests
// finish meanwhile, and the stalled one ends as a timeout on the client's
// clock, not by waiting on the wall.
TEST_F(Http, StallTimesOutWithoutBlockingFrames) {
  // Request timeouts are measured on this clock, which moves only through Advance. Real time spent
  // waiting below cannot use up the 5 seconds.
  auto clock = std::make_shared<ManualClock>();
  client.SetClock(clock);
  HttpOptions opt;
  opt.timeoutSeconds = 5;
  HttpRequest stalled = client.Get(server.Url("/stall"), opt);
  HttpRequest quick = client.Get(server.Url("/ok"), opt);

  double longest = 0;
  auto timedStep = [&] {
    auto t0 = Steady::now();
    world.Step(kDt);
    longest = std::max(longest, std::chrono::duration<double>(Steady::now() - t0).count());
  };
  auto start = Steady::now();
  // Waits until the server really holds the stalled request and the quick one is done; advancing
  // the clock earlier could time out either one too soon.
  while ((server.stalledCount() == 0 || !quick.isDone()) &&
         std::chrono::duration<double>(Steady::now() - start).count() < 20) {
    timedStep();
    std::this_thread::yield();
  }
  ASSERT_EQ(server.stalledCount(), 1);
  ASSERT_TRUE(quick.isDone());
  EXPECT_TRUE(quick.response().ok());

  clock->Advance(4.9);
  // Thirty frames add half a second of world time. If frame time counted, 4.9 + 0.5 would pass the
  // 5 second limit and end the request here.
  for (int i = 0; i < 30; ++i) timedStep();
  EXPECT_FALSE(stalled.isDone()) << "ended before its timeout";

  // 4.9 + 0.2 = 5.1 seconds, just past the limit, so a single poll has to end the request.
  clock->Advance(0.2);
  timedStep();
  ASSERT_TRUE(stalled.isDone());
  EXPECT_EQ(stalled.response().error, HttpError::Timeout);
  EXPECT_EQ(stalled.response().status, 0);
  EXPECT_TRUE(stalled.response().body.empty());
  EXPECT_EQ(client.pendingCount(), 0);

  // Generous: a poll does no waiting, so even a sanitizer build stays far below.
  RecordProperty("longest_frame_ms", std::to_string(longest * 1000.0));
  std::printf("longest frame while a request stalled: %.3f ms\n", longest * 1000.0);
  EXPECT_LT(longest, 0.25);
}

// Runs a request from a coroutine and notes the frames on which it starts and resumes; -1 means
// that point has not been reached.
struct Fetcher : Component {
  std::string url;
  HttpRequest req;
  int startedFrame = -1;
  int resumedFrame = -1;
  std::string body;
  Routine Fetch() {
    startedFrame = Time::frameCount();
    req = HttpClient::Of(world()).Get(url);
    co_await req.Wait();
    resumedFrame = Time::frameCount();
    body = req.response().body;
  }
};

TEST_F(Http, RoutineAwaitsTheReply) {
  auto* f = world.CreateGameObject("fetcher")->AddComponent<Fetcher>();
  f->url = server.Url("/ok");
  world.Step(kDt);
  f->StartCoroutine(f->Fetch());
  ASSERT_TRUE(StepUntil(world, [&] { return f->resumedFrame >= 0; }));
  // The reply is delivered by polling in a later frame, so the routine cannot resume in the one
  // that started it.
  EXPECT_GT(f->resumedFrame, f->startedFrame);
  EXPECT_EQ(f->body, LoopbackServer::kOkBody);
}

TEST_F(Http, CancelAndShutdownEndPendingRequests) {
  HttpRequest cancelled = client.Get(server.Url("/stall"));
  cancelled.Cancel();
  // Cancelling takes effect at once, with no frame in between.
  EXPECT_TRUE(cancelled.isDone());
  EXPECT_EQ(cancelled.response().error, HttpError::Cancelled);
  cancelled.Cancel();  // harmless once done

  // Declared outside the block so that the handle outlives the world whose client made it. Its
  // response must stay readable after that client is gone.
  HttpRequest orphan;
  {
    World other;
    orphan = HttpClient::Of(other).Get(server.Url("/stall"));
    other.Step(kDt);
  }
  ASSERT_TRUE(orphan.isDone());
  EXPECT_EQ(orphan.response().error, HttpError::Cancelled);
  // An empty handle counts as done, so a loop waiting on it ends, but it never reads as a success.
  EXPECT_TRUE(HttpRequest().isDone());
  EXPECT_FALSE(HttpRequest().response().ok());
}

TEST_F(Http, DroppedHandleStillCompletesCleanly) {
  // The returned handle is thrown away at once, so the client itself has to keep the request alive
  // until it completes.
  client.Get(server.Url("/ok"));
  ASSERT_TRUE(StepUntil(world, [&] { return client.pendingCount() == 0; }));
}

}  // namespace
