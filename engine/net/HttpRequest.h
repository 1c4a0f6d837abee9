#pragma once
// One web request and its outcome. A request is a cheap handle to state the
// HttpClient fills in while it polls; copies see the same request.
//
//   eng::HttpRequest req = eng::HttpClient::Of(world()).Get(url);
//   co_await req.Wait();
//   if (req.response().ok()) ... req.response().body ...
#include <memory>
#include <string>

#include "engine/runtime/Routine.h"

namespace eng {

enum class HttpError {
  None,
  InvalidUrl,  // empty, unparsable, or a scheme other than http/https
  Network,     // refused, unreachable, DNS, TLS, reset, ...
  Timeout,     // no complete reply before the request's timeout
  Status,      // a reply came, but its status is not 2xx
  TooLarge,    // the reply body passed the request's size limit
  Cancelled,   // cancelled by the caller, or the client went away
  Pending,     // no outcome yet (what response() reads before isDone())
};

const char* HttpErrorName(HttpError e);

struct HttpResponse {
  HttpError error = HttpError::None;
  int status = 0;         // the HTTP status, 0 when no reply came
  std::string body;       // the reply body (also kept for an error status)
  std::string errorText;  // what went wrong, for logs; empty when ok
  bool ok() const { return error == HttpError::None; }
};

struct HttpOptions {
  float timeoutSeconds = 10.0f;          // the whole exchange, on the client's clock
  std::size_t maxBodyBytes = 1u << 20u;  // a longer reply is a TooLarge error
};

class HttpClient;

namespace detail {
struct HttpTransfer;
}

class HttpRequest {
 public:
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<detail::HttpTransfer> t) : t_(std::move(t)) {}

  bool valid() const { return t_ != nullptr; }
  // False until the client has the final outcome; an invalid handle reads done.
  bool isDone() const;
  // The outcome; while pending it reads as HttpError::Pending, never ok.
  const HttpResponse& response() const;
  const std::string& url() const;
  // Ends a pending request with HttpError::Cancelled; no effect once done.
  void Cancel();

  // For routines: co_await req.Wait(); resumes on the frame the reply landed.
  WaitUntil Wait() const;

 private:
  std::shared_ptr<detail::HttpTransfer> t_;
};

}  // namespace eng
