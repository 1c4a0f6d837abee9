#pragma once
// Timed routines on C++20 coroutines. A routine is owned by a component and
// ends when that component's object is destroyed or deactivated.
//
//   eng::Routine Lasso::Throw() {
//     co_await eng::WaitForSeconds{0.3f};
//     ...
//     co_await OtherRoutine();   // runs a child routine to its end
//   }
//   StartCoroutine(Throw());
//
// A routine runs at once up to its first wait. Waits:
//   WaitForSeconds (game time; 0 s still yields one frame), WaitForSecondsRealtime,
//   NextFrame, WaitForEndOfFrame, WaitForFixedUpdate, WaitUntil, WaitWhile.
// Member-function coroutines are safe (the component outlives its routines);
// lambdas that capture must not be used as coroutines.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

struct RoutineSlot;

class Routine {
 public:
  struct FinalAwaiter;
  struct promise_type {
    RoutineSlot* slot = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept;
    void return_void() {}
    void unhandled_exception();
  };
  using CoHandle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
    void await_resume() noexcept {}
  };

  Routine() = default;
  explicit Routine(CoHandle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Awaiting a routine from another routine runs it as a child.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
  void await_resume() const noexcept {}

  CoHandle handle() const { return h_; }

 private:
  CoHandle h_;
};

// A ticket to stop a running routine.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until };

namespace detail {
void SetWait(Routine::CoHandle h, WaitKind kind, double amount, std::function<bool()> pred = {});
}

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const { detail::SetWait(h, WaitKind::FixedStep, 0); }
  void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on, after Update.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const { detail::SetWait(h, WaitKind::Until, 0, predicate); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const {
    auto p = predicate;
    detail::SetWait(h, WaitKind::Until, 0, [p] { return !p(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
