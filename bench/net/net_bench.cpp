// Cost of the once-a-frame web poll: idle, and with requests in flight to a
// loopback server that holds its replies (the frame must never wait on them).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/runtime/Runtime.h"

namespace {

class HoldingServer {
 public:
  HoldingServer() {
    server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      cv_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop has started would be lost and leave the
    // thread in accept() for good, so don't hand the server out until it runs.
    while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
  }
  ~HoldingServer() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    cv_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/hold"; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
};

void BM_PollIdle(benchmark::State& state) {
  eng::World world;
  auto& client = eng::HttpClient::Of(world);
  for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollWithRequestsInFlight(benchmark::State& state) {
  HoldingServer server;
  eng::World world;
  auto& client = eng::HttpClient::Of(world);
  std::vector<eng::HttpRequest> reqs;
  eng::HttpOptions opt;
  opt.timeoutSeconds = 600;
  for (int i = 0; i < state.range(0); ++i) reqs.push_back(client.Get(server.Url(), opt));
  for (int i = 0; i < 50; ++i) client.Poll();  // connected and waiting
  for (auto _ : state) client.Poll();
  state.counters["pending"] = client.pendingCount();
  for (auto& r : reqs) r.Cancel();
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
