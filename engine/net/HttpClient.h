#pragma once
// HTTP GET that never blocks the frame. Requests go onto libcurl's multi
// interface; a World system polls it once a frame (in the Input phase) with
// no waiting, so replies, errors and timeouts are handled on the main
// thread during a later frame. HTTPS uses the system CA store and verifies
// the peer. Hosts come from configuration; nothing here knows any server.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace eng {

class HttpClient : public WorldService {
 public:
  explicit HttpClient(World& world);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  static HttpClient& Of(World& world) { return world.Service<HttpClient>(); }
  static HttpClient& Current() { return Of(World::Current()); }

  // Starts a GET and returns at once; the first bytes move on the next poll.
  HttpRequest Get(const std::string& url, HttpOptions options = {});

  // One non-blocking step of every transfer; the World system calls this.
  void Poll();

  int pendingCount() const { return static_cast<int>(active_.size()); }

  // Timeouts are measured on this clock: a steady clock by default, since
  // they are about the wire, not game time. Tests install a ManualClock.
  void SetClock(std::shared_ptr<Clock> clock);

 private:
  friend class HttpRequest;
  void Finish(detail::HttpTransfer& t, HttpError error, std::string text);
  void Detach(detail::HttpTransfer& t);
  void Cancel(detail::HttpTransfer& t);

  World& world_;
  World::SystemId system_ = 0;
  void* multi_ = nullptr;  // CURLM*
  std::shared_ptr<Clock> clock_;
  std::vector<std::shared_ptr<detail::HttpTransfer>> active_;
};

}  // namespace eng
