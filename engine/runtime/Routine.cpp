/*
 * Passes control between parent and child routines that share one RoutineSlot. Awaiting a child
 * makes it the slot's current routine, and its final suspend hands control back to the parent.
 * Waits are recorded on the slot through the current World.
 */
#include "engine/runtime/Routine.h"

#include <exception>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"

namespace eng {

Routine::FinalAwaiter Routine::promise_type::final_suspend() noexcept { return {}; }

void Routine::promise_type::unhandled_exception() {
  // A throwing routine ends (its parents with it); the frame goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
  // Stops the final awaiter from resuming the parent as if the child had succeeded.
  if (slot) slot->killed = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent && p.slot && !p.slot->killed) {
    p.slot->current = p.parent;
    return p.parent;
  }
  // Only the outermost routine completes the slot; a finished child must not.
  if (p.slot && !p.parent) p.slot->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(CoHandle parent) noexcept {
  h_.promise().parent = parent;
  h_.promise().slot = parent.promise().slot;
  if (h_.promise().slot) h_.promise().slot->current = h_;
  return h_;
}

namespace detail {
void SetWait(Routine::CoHandle h, WaitKind kind, double amount, std::function<bool()> pred) {
  RoutineSlot* slot = h.promise().slot;
  if (!slot) return;
  World::Current().SetWait(slot, kind, amount, std::move(pred));
}
}  // namespace detail

}  // namespace eng
