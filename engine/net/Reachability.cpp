/*
 * Tells whether a network is attached, by asking an installed probe or, without one, by walking
 * the system's interface list. The probe sits in one static slot that every entry point shares.
 * Scoped overrides save and restore that slot, so nested ones must end in reverse order of
 * creation.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace eng {

namespace {
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

bool Routable(const sockaddr* addr) {
  // The system may list an interface that has no address at all.
  if (!addr) return false;
  if (addr->sa_family == AF_INET) return true;
  if (addr->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
    return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
  }
  return false;
}
}  // namespace

bool Reachability::QueryInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    unsigned flags = i->ifa_flags;
    if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
    found = Routable(i->ifa_addr);
  }
  // The loop ends through its condition instead of returning, so the list is freed on a match too.
  freeifaddrs(list);
  return found;
}

bool Reachability::IsReachable() {
  auto& probe = Probe();
  return probe ? probe() : QueryInterfaces();
}

void Reachability::SetProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

ScopedReachability::ScopedReachability(bool reachable) : previous_(Probe()) {
  Probe() = [reachable] { return reachable; };
}
ScopedReachability::~ScopedReachability() { Probe() = std::move(previous_); }

}  // namespace eng
