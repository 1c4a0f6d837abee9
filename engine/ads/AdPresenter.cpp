/*
 * Keeps one full-screen ad at a time and drives it from a per-frame tick: Begin stores the
 * request, a tick opens it, and later ticks count it down and finish it. Close and Click only
 * record what the player did; the tick acts on it, so request handlers run there and not inside
 * the caller.
 */
#include "engine/ads/AdPresenter.h"

#include <algorithm>

namespace eng {

namespace {
// The accessors return references, so the empty result needs storage that outlives the call.
const std::string kNone;
constexpr float kEpsilon = 1e-6f;
}  // namespace

AdPresenter::AdPresenter(World& world) : world_(world) {
  system_ = world_.AddSystem(Phase::Input, 150, "ads.presenter", [this] { Tick(world_.time().unscaledDeltaTime); });
}

// The system's lambda captures this, so it must not outlive the presenter.
AdPresenter::~AdPresenter() { world_.RemoveSystem(system_); }

const std::string& AdPresenter::unitId() const { return showing() ? current_->request.unitId : kNone; }
const std::string& AdPresenter::service() const { return showing() ? current_->request.service : kNone; }

void AdPresenter::Close() {
  if (showing()) current_->closeRequested = true;
}

void AdPresenter::Click() {
  if (showing()) ++current_->clicks;
}

void AdPresenter::Post(std::function<void()> fn) {
  if (fn) posted_.push_back(std::move(fn));
}

bool AdPresenter::Begin(AdShowRequest request) {
  // A refused request is dropped without calling its handlers; the caller has to act on the false.
  if (current_) return false;
  current_ = std::make_unique<Current>();
  current_->request = std::move(request);
  return true;
}

void AdPresenter::Tick(float dt) {
  // Only what was posted before this tick; whatever these callbacks post
  // waits for the next frame, so nothing runs inside the call that caused it.
  std::vector<std::function<void()>> due;
  due.swap(posted_);
  for (auto& fn : due) fn();

  // Checked after the posted callbacks, so an ad one of them begins opens in this same tick.
  if (!current_) return;
  if (!current_->open) {
    Open();
    return;  // on screen for at least this frame
  }
  Current& c = *current_;
  if (mode_ == Mode::Interactive) {
    for (; c.clicks > 0; --c.clicks)
      if (c.request.clicked) c.request.clicked();
    c.secondsLeft = std::max(0.0f, c.secondsLeft - dt);
    // The countdown stays at zero until the player closes the ad, so the flag keeps the reward
    // from being paid every frame.
    if (c.secondsLeft <= kEpsilon && c.request.rewarded && !c.rewardEarned) {
      c.rewardEarned = true;
      if (c.request.rewardEarned) c.request.rewardEarned();
    }
    // Closing with 2 seconds left reports false; at zero it reports true, after the reward.
    if (current_ && current_->closeRequested) Finish(current_->secondsLeft <= kEpsilon);
    return;
  }
  c.secondsLeft -= dt;
  if (c.secondsLeft > kEpsilon) return;
  c.secondsLeft = 0;
  if (c.request.script.outcome == ShowOutcome::RewardThenClose) {
    if (c.request.rewarded) {
      c.rewardEarned = true;
      if (c.request.rewardEarned) c.request.rewardEarned();
    }
    Finish(true);
  } else {
    Finish(false);
  }
}

void AdPresenter::Open() {
  Current& c = *current_;
  if (mode_ == Mode::Scripted && c.request.script.outcome == ShowOutcome::FailToShow) {
    AdShowRequest req = std::move(c.request);
    current_.reset();
    if (req.failed) req.failed(req.script.message);
    return;
  }
  c.open = true;
  c.secondsLeft = std::max(0.0f, mode_ == Mode::Scripted ? scriptedSeconds : interactiveSeconds);
  if (c.request.opened) c.request.opened();
  if (current_ && mode_ == Mode::Scripted && current_->request.script.click && current_->request.clicked)
    current_->request.clicked();
}

void AdPresenter::Finish(bool watched) {
  // Cleared first: a closed handler may load and show the next ad at once.
  AdShowRequest req = std::move(current_->request);
  current_.reset();
  if (req.closed) req.closed(watched);
}

}  // namespace eng
