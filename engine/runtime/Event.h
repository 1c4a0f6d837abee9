#pragma once
// Multicast event. Raising copies the listener list first, so a listener
// may subscribe or unsubscribe anyone (itself included) during a dispatch;
// the change takes effect from the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using Subscription = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // `owner` lets a listener drop all its subscriptions at once (on disable).
  Subscription Subscribe(Listener fn, const void* owner = nullptr) {
    Subscription id = ++nextId_;
    entries_.push_back({id, owner, std::make_shared<Listener>(std::move(fn))});
    return id;
  }
  void Unsubscribe(Subscription id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void UnsubscribeOwner(const void* owner) {
    if (!owner) return;
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
  }
  void Clear() { entries_.clear(); }

  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) (*e.fn)(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  int ListenerCount() const { return static_cast<int>(entries_.size()); }
  bool HasListeners() const { return !entries_.empty(); }

 private:
  struct Entry {
    Subscription id;
    const void* owner;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> entries_;
  Subscription nextId_ = 0;
};

}  // namespace eng
