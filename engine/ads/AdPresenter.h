#pragma once
// The screen side of the stand-in ad services. It delivers every callback
// of both services on the main thread during a frame (a World system in the
// Input phase), never inside the call that caused it, and runs the one
// full-screen ad that may show at a time.
//
// Scripted mode (headless and tests, the default): an ad opens on the frame
// after Show, stays up for `scriptedSeconds` (at least one frame), then ends
// as its script says. Interactive mode (windowed): the ad counts down
// `interactiveSeconds` of unscaled time; a rewarded ad earns its reward when
// the countdown ends, and the player closes the ad with the close button
// (Close) at any time; closing earlier skips it without reward. The player
// decides there, so the script's show steps are not used (loads still follow
// it). The UI draws the overlay from the state below; the windowed app turns
// this mode on and takes the countdown from AdsSettings::overlaySeconds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdScript.h"
#include "engine/runtime/World.h"

namespace eng {

// One ad to show, with what to call as it goes. Set by the ad services.
struct AdShowRequest {
  std::string service;  // which stand-in shows it, for the overlay's label
  std::string unitId;
  bool rewarded = false;
  ScriptedShow script;
  std::function<void()> opened;
  std::function<void()> clicked;
  std::function<void()> rewardEarned;        // rewarded ads only, before closed
  std::function<void(bool watched)> closed;  // watched: ran to its end
  std::function<void(const std::string& message)> failed;
};

class AdPresenter : public WorldService {
 public:
  enum class Mode { Scripted, Interactive };

  explicit AdPresenter(World& world);
  ~AdPresenter() override;
  AdPresenter(const AdPresenter&) = delete;
  AdPresenter& operator=(const AdPresenter&) = delete;

  static AdPresenter& Of(World& world) { return world.Service<AdPresenter>(); }

  Mode mode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }
  float scriptedSeconds = 0.0f;
  float interactiveSeconds = 5.0f;

  // ---- state for the overlay ------------------------------------------
  bool showing() const { return current_ && current_->open; }
  float secondsLeft() const { return showing() ? current_->secondsLeft : 0.0f; }
  bool rewarded() const { return showing() && current_->request.rewarded; }
  bool rewardEarned() const { return showing() && current_->rewardEarned; }
  const std::string& unitId() const;
  const std::string& service() const;
  // The close button (interactive): the ad ends on the next frame.
  void Close();
  // A tap on the ad itself (interactive).
  void Click();

  // ---- for the ad services ---------------------------------------------
  // Runs `fn` during the next frame's tick.
  void Post(std::function<void()> fn);
  // Queues an ad to open on the next tick; false while another is showing
  // or about to.
  bool Begin(AdShowRequest request);
  bool busy() const { return current_ != nullptr; }

  // The frame's work; the World system calls it.
  void Tick(float unscaledDt);

 private:
  struct Current {
    AdShowRequest request;
    bool open = false;
    bool rewardEarned = false;
    bool closeRequested = false;
    int clicks = 0;
    float secondsLeft = 0;
  };
  void Open();
  void Finish(bool watched);

  World& world_;
  World::SystemId system_ = 0;
  Mode mode_ = Mode::Scripted;
  std::vector<std::function<void()>> posted_;
  std::unique_ptr<Current> current_;
};

}  // namespace eng
