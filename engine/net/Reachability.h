#pragma once
// Whether the device has a network at all. "Reachable" means some network
// interface other than loopback is up and running and holds an IPv4 address
// or a routable IPv6 address (link-local fe80:: alone does not count). It
// says a network is attached, not that any server answers: only a request
// can tell that.
#include <functional>
#include <optional>

namespace eng {

class Reachability {
 public:
  static bool IsReachable();
  // Replaces the system query (tests, or a platform with its own); an empty
  // function restores it.
  static void SetProbe(std::function<bool()> probe);
  // The system query itself, whatever probe is installed.
  static bool QueryInterfaces();
};

// Forces the answer for its lifetime, then restores the previous probe.
class ScopedReachability {
 public:
  explicit ScopedReachability(bool reachable);
  ~ScopedReachability();
  ScopedReachability(const ScopedReachability&) = delete;
  ScopedReachability& operator=(const ScopedReachability&) = delete;

 private:
  std::function<bool()> previous_;
};

}  // namespace eng
