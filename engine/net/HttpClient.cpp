/*
 * Runs HTTP GETs through curl's multi interface, advanced by one Poll() per frame. Get() creates
 * an HttpTransfer shared by the returned handle and the active list, and Poll() moves the data,
 * collects finished transfers and then checks deadlines. Once a transfer is queued, its outcome
 * goes through Finish(), which keeps the first result and has Detach() free the curl handle and
 * drop the list entry. Handles share the transfer, not the client, so a result stays readable
 * after the client is gone.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {

namespace detail {
struct HttpTransfer {
  std::string url;
  HttpOptions options;
  HttpResponse response;
  bool done = false;
  // Set by OnBody(), because curl itself reports the abort as a plain write error that does not
  // tell the size limit apart.
  bool overflow = false;
  // A point in time on the client's clock, not a duration.
  double deadline = 0;
  CURL* easy = nullptr;
  // Cleared by Detach(), so a handle that outlives the client has nothing to call into.
  HttpClient* client = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};
}  // namespace detail

using detail::HttpTransfer;

namespace {

// curl's global setup belongs to the process, while there can be a client per world, so the first
// client does it for all.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpTransfer*>(user);
  size_t bytes = size * count;
  // Checked before appending, so the body never grows past the limit. With a limit of 10 and 8
  // bytes held, a chunk of 2 is accepted and a chunk of 3 sets overflow.
  if (t->response.body.size() + bytes > t->options.maxBodyBytes) {
    t->overflow = true;
    return 0;  // anything short of `bytes` makes curl abort the transfer
  }
  t->response.body.append(data, bytes);
  return bytes;
}

std::string Seconds(float s) {
  char buf[32];
  // Three significant digits: 10 prints as "10" and 0.25 as "0.25".
  std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(s));
  return buf;
}

}  // namespace

const char* HttpErrorName(HttpError e) {
  switch (e) {
    case HttpError::None:
      return "none";
    case HttpError::InvalidUrl:
      return "invalid url";
    case HttpError::Network:
      return "network";
    case HttpError::Timeout:
      return "timeout";
    case HttpError::Status:
      return "status";
    case HttpError::TooLarge:
      return "too large";
    case HttpError::Cancelled:
      return "cancelled";
    case HttpError::Pending:
      return "pending";
  }
  return "?";
}

// ---- request handle ------------------------------------------------------

bool HttpRequest::isDone() const { return !t_ || t_->done; }

const HttpResponse& HttpRequest::response() const {
  static const HttpResponse none{HttpError::Cancelled, 0, {}, "no request"};
  static const HttpResponse pending{HttpError::Pending, 0, {}, "no reply yet"};
  if (!t_) return none;
  // A pending transfer may already hold part of a body; the shared placeholder hides it until the
  // outcome is final.
  return t_->done ? t_->response : pending;
}

const std::string& HttpRequest::url() const {
  static const std::string empty;
  return t_ ? t_->url : empty;
}

void HttpRequest::Cancel() {
  if (t_ && !t_->done && t_->client) t_->client->Cancel(*t_);
}

WaitUntil HttpRequest::Wait() const {
  // The lambda holds its own reference to the transfer, so a routine can go on waiting after this
  // handle is destroyed.
  return WaitUntil{[t = t_] { return !t || t->done; }};
}

// ---- client --------------------------------------------------------------

HttpClient::HttpClient(World& world) : world_(world), clock_(std::make_shared<SteadyClock>()) {
  GlobalInitOnce();
  multi_ = curl_multi_init();
  system_ = world_.AddSystem(Phase::Input, 100, "net.http", [this] { Poll(); });
}

HttpClient::~HttpClient() {
  world_.RemoveSystem(system_);
  // Finish() erases from active_, so the loop needs a copy of the list.
  auto pending = active_;
  for (auto& t : pending) Finish(*t, HttpError::Cancelled, "the web client shut down");
  // Comes last, since curl wants the easy handles removed from the multi handle before it is
  // cleaned up.
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::SetClock(std::shared_ptr<Clock> clock) {
  // Null restores the steady clock. Deadlines of running transfers are not converted and will be
  // compared with the new clock's time, so set the clock before the first Get().
  clock_ = clock ? std::move(clock) : std::make_shared<SteadyClock>();
}

HttpRequest HttpClient::Get(const std::string& url, HttpOptions options) {
  auto t = std::make_shared<HttpTransfer>();
  t->url = url;
  t->options = options;
  t->client = this;
  HttpRequest handle(t);
  if (url.empty()) {
    // A request that fails before it is queued returns a handle that is already done, so callers
    // handle it like any other outcome. It never enters active_.
    t->response = {HttpError::InvalidUrl, 0, {}, "empty url"};
    t->done = true;
    return handle;
  }
  CURL* easy = curl_easy_init();
  if (!easy || !multi_) {
    if (easy) curl_easy_cleanup(easy);
    t->response = {HttpError::Network, 0, {}, "the web client could not start a transfer"};
    t->done = true;
    return handle;
  }
  t->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Only web schemes: a configured address must never open a file or
  // another protocol.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Ending a transfer whose name lookup is still running must not wait for
  // the lookup thread, or a timeout or cancel would stall the frame.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "dinoranch/0.1");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Lets Poll() get from a curl handle back to its transfer. curl holds raw pointers here and in
  // the write callback; the entry in active_ keeps the transfer alive until Detach() removes the
  // handle.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  // A negative timeout counts as zero. Example: at clock time 100 a timeout of 10 gives the
  // deadline 110.
  t->deadline = clock_->Now() + std::max(0.0f, options.timeoutSeconds);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    t->easy = nullptr;
    t->response = {HttpError::Network, 0, {}, "the web client could not queue the transfer"};
    t->done = true;
    return handle;
  }
  active_.push_back(t);
  return handle;
}

void HttpClient::Poll() {
  if (active_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);

  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpTransfer* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    if (!raw || raw->done) continue;
    HttpTransfer& t = *raw;
    // Copied out before Finish(), because removing the easy handle invalidates the message.
    CURLcode rc = msg->data.result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = static_cast<int>(status);
    if (rc == CURLE_OK) {
      // CURLE_OK means only that the exchange completed, so a 404 arrives here too. Redirects are
      // not followed, so a 301 ends as a Status error.
      if (status >= 200 && status < 300)
        Finish(t, HttpError::None, {});
      else
        Finish(t, HttpError::Status, "HTTP status " + std::to_string(status));
    } else if (t.overflow) {
      Finish(t, HttpError::TooLarge, "reply larger than " + std::to_string(t.options.maxBodyBytes) + " bytes");
    } else if (rc == CURLE_UNSUPPORTED_PROTOCOL || rc == CURLE_URL_MALFORMAT) {
      Finish(t, HttpError::InvalidUrl, t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(rc));
    } else {
      // The buffer has the more specific text but can be empty; the generic text for the code then
      // stands in.
      Finish(t, HttpError::Network, t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(rc));
    }
  }

  // Deadlines are checked after the finished transfers, so a reply completed in this very poll
  // wins over its timeout.
  double now = clock_->Now();
  auto pending = active_;
  for (auto& t : pending)
    if (!t->done && now >= t->deadline)
      Finish(*t, HttpError::Timeout, "no reply within " + Seconds(t->options.timeoutSeconds) + " s");
}

void HttpClient::Finish(HttpTransfer& t, HttpError error, std::string text) {
  // The first outcome stands; a later cancel or timeout cannot overwrite it.
  if (t.done) return;
  t.response.error = error;
  t.response.errorText = std::move(text);
  // A failed transfer may have half a body; only an error status keeps what came.
  if (error != HttpError::None && error != HttpError::Status) t.response.body.clear();
  // TooLarge loses its body but keeps the status, since a reply did arrive.
  if (error != HttpError::None && error != HttpError::Status && error != HttpError::TooLarge) t.response.status = 0;
  t.done = true;
  Detach(t);
}

void HttpClient::Cancel(HttpTransfer& t) { Finish(t, HttpError::Cancelled, "cancelled"); }

void HttpClient::Detach(HttpTransfer& t) {
  if (t.easy) {
    // curl requires this order: out of the multi handle first, then cleanup.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  t.client = nullptr;
  // The list may hold the last reference; keep it alive past the erase.
  auto it = std::find_if(active_.begin(), active_.end(), [&t](const auto& p) { return p.get() == &t; });
  if (it == active_.end()) return;
  std::shared_ptr<HttpTransfer> keep = *it;
  active_.erase(it);
}

}  // namespace eng
