#pragma once
// A web time service on 127.0.0.1 for the tests, on a thread the test owns.
// It answers the time path with whatever status and body the test set.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/runtime/World.h"

class WebTimeServer {
 public:
  WebTimeServer() {
    server_.Get("/api/timezone/Asia/Jakarta", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++requests_;
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~WebTimeServer() {
    server_.stop();
    thread_.join();
  }
  WebTimeServer(const WebTimeServer&) = delete;
  WebTimeServer& operator=(const WebTimeServer&) = delete;

  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Reply(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  void ReplyTime(const std::string& datetime) {
    Reply(200, R"({"abbreviation":"WIB","datetime":")" + datetime + R"(","timezone":"Asia/Jakarta"})");
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  int status_ = 200;
  std::string body_ = "{}";
  int requests_ = 0;
};

// Steps frames of `dt` until `done` holds. A loopback reply needs a little
// real time, so the bound is on the wall clock: a broken test fails instead
// of hanging. Nothing here sleeps.
template <class Pred>
bool StepUntil(eng::World& world, Pred done, float dt = 0.001f, double wallLimitSeconds = 20) {
  auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > wallLimitSeconds)
      return false;
    world.Step(dt);
    std::this_thread::yield();
  }
  return true;
}
