/*
 * Turns load and show calls into work for the presenter, and builds the ad objects that callers
 * hold. A load is posted and decided when it runs: initialization first, then the unit id, then
 * the script. A show packs the ad's events into one request whose closures share ownership of the
 * ad, so it lives on while they do. Ads can outlive the service, so both share a life flag that
 * the service lowers in its destructor.
 */
#include "engine/ads/MobileAds.h"

namespace eng {

// ---- one ad ---------------------------------------------------------------

FullScreenAd::FullScreenAd(MobileAds& sdk, AdFormat format, std::string unitId)
    : sdk_(&sdk), sdkLife_(sdk.life_), format_(format), unitId_(std::move(unitId)) {
  responseInfo_ = std::string("stand-in ") + (format_ == AdFormat::Rewarded ? "rewarded" : "interstitial") +
                  " ad for unit " + unitId_;
}

// Reads the shared flag rather than sdk_, which dangles once the service is destroyed.
bool FullScreenAd::CanShow() const { return !shown_ && !destroyed_ && sdkLife_->alive; }

void FullScreenAd::Show(std::function<void(const AdReward&)> onReward) {
  if (!sdkLife_->alive) return;  // the world is gone; nothing could deliver a callback
  // Needs the ad to be owned by a shared_ptr, as the ones made in Load are.
  auto self = shared_from_this();
  AdPresenter& presenter = sdk_->presenter();
  // Builds a closure to post instead of reporting at once. It checks destroyed_ again on delivery,
  // because Destroy may be called in between.
  auto fail = [self](std::string message) {
    return [self, message = std::move(message)] {
      if (!self->destroyed_) self->OnFullScreenFailed.Invoke(AdError{MobileAds::kErrorNotReady, message});
    };
  };
  if (!CanShow()) {
    presenter.Post(fail(destroyed_ ? "The ad was destroyed" : "The ad has already been shown"));
    return;
  }
  AdShowRequest req;
  req.service = "MobileAds";
  req.unitId = unitId_;
  req.rewarded = format_ == AdFormat::Rewarded;
  req.script = sdk_->script().NextShow(unitId_);
  req.opened = [self] {
    if (self->destroyed_) return;
    self->OnFullScreenOpened.Invoke();
    self->OnImpressionRecorded.Invoke();
    self->OnPaid.Invoke(AdValue{0, "USD"});  // stand-in ads earn nothing
  };
  req.clicked = [self] {
    if (!self->destroyed_) self->OnClicked.Invoke();
  };
  // Copied now, so a later change to the service's reward does not alter this ad's.
  AdReward reward = sdk_->reward;
  req.rewardEarned = [self, onReward = std::move(onReward), reward] {
    if (!self->destroyed_ && onReward) onReward(reward);
  };
  req.closed = [self](bool) {
    if (!self->destroyed_) self->OnFullScreenClosed.Invoke();
  };
  req.failed = [self](const std::string& message) {
    if (!self->destroyed_) self->OnFullScreenFailed.Invoke(AdError{MobileAds::kErrorInternal, message});
  };
  if (!presenter.Begin(std::move(req))) {
    presenter.Post(fail("Another ad is already showing"));
    return;
  }
  // Set only after the presenter accepts the request: a refused ad can be tried again, while an
  // accepted one is used up even if its script then fails the show.
  shown_ = true;
}

void FullScreenAd::Destroy() {
  destroyed_ = true;
  ClearHandlers();
}

void FullScreenAd::ClearHandlers() {
  OnPaid.Clear();
  OnImpressionRecorded.Clear();
  OnClicked.Clear();
  OnFullScreenOpened.Clear();
  OnFullScreenClosed.Clear();
  OnFullScreenFailed.Clear();
}

// ---- the service ----------------------------------------------------------

MobileAds::MobileAds(World& world) : presenter_(AdPresenter::Of(world)) {}

MobileAds::~MobileAds() { life_->alive = false; }

void MobileAds::Initialize(std::function<void()> onComplete) {
  presenter_.Post([this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete();
  });
}

void MobileAds::Load(AdFormat format, const std::string& unitId, LoadCallback done) {
  // The checks wait until this runs, so an Initialize that completes in the meantime counts. The
  // script is asked last: a load stopped by an earlier check leaves its queued step for the next
  // load.
  presenter_.Post([this, format, unitId, done = std::move(done)] {
    std::optional<AdError> error;
    if (!initialized_)
      error = AdError{kErrorInternal, "Mobile ads are not initialized"};
    else if (unitId.empty())
      error = AdError{kErrorInvalidRequest, "The ad unit id is empty"};
    else if (ScriptedLoad step = script_.NextLoad(unitId); !step.succeed)
      error = AdError{step.errorCode, step.message};
    if (!done) return;
    if (error)
      done(nullptr, error);
    else
      done(std::make_shared<FullScreenAd>(*this, format, unitId), std::nullopt);
  });
}

}  // namespace eng
