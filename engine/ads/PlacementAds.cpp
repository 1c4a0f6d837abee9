/*
 * Runs placement ads on top of the presenter: initialize, then load a placement, then show it
 * once. Initialize and Load do their checks inside posted work, whereas Show checks at the call
 * and posts only the failure report. Listener functions may be empty, so each is tested before it
 * is called. The map of loaded placements links the calls: Load sets an entry and Show clears it.
 */
#include "engine/ads/PlacementAds.h"

namespace eng {

const char* ToString(PlacementInitError e) {
  switch (e) {
    case PlacementInitError::Internal:
      return "INTERNAL_ERROR";
    case PlacementInitError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case PlacementInitError::AdBlockerDetected:
      return "AD_BLOCKER_DETECTED";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new one is not handled.
  return "?";
}

const char* ToString(PlacementLoadError e) {
  switch (e) {
    case PlacementLoadError::Unknown:
      return "UNKNOWN";
    case PlacementLoadError::Initialize:
      return "INITIALIZE_FAILED";
    case PlacementLoadError::Internal:
      return "INTERNAL_ERROR";
    case PlacementLoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case PlacementLoadError::NoFill:
      return "NO_FILL";
    case PlacementLoadError::Timeout:
      return "TIMEOUT";
  }
  return "?";
}

const char* ToString(PlacementShowError e) {
  switch (e) {
    case PlacementShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case PlacementShowError::NotReady:
      return "NOT_READY";
    case PlacementShowError::VideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case PlacementShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case PlacementShowError::NoConnection:
      return "NO_CONNECTION";
    case PlacementShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case PlacementShowError::Internal:
      return "INTERNAL_ERROR";
  }
  return "?";
}

const char* ToString(ShowCompletion c) {
  switch (c) {
    case ShowCompletion::Completed:
      return "COMPLETED";
    case ShowCompletion::Skipped:
      return "SKIPPED";
    case ShowCompletion::Unknown:
      return "UNKNOWN";
  }
  return "?";
}

PlacementAds::PlacementAds(World& world) : presenter_(AdPresenter::Of(world)) {}
PlacementAds::~PlacementAds() = default;

void PlacementAds::FailNextInitialize(PlacementInitError error, std::string message) {
  failInit_ = true;
  failInitError_ = error;
  failInitMessage_ = std::move(message);
}

void PlacementAds::Initialize(const std::string& gameId, bool testMode, PlacementInitListener listener) {
  // Taken at the call rather than in the posted work, so the failure hits exactly this call. If
  // two calls are made in one frame after FailNextInitialize, the first fails and the second goes
  // on to the normal checks.
  bool scriptedFailure = failInit_;
  failInit_ = false;
  presenter_.Post([this, gameId, testMode, scriptedFailure, listener = std::move(listener)] {
    auto fail = [&](PlacementInitError e, const std::string& message) {
      if (listener.failed) listener.failed(e, message);
    };
    if (scriptedFailure) return fail(failInitError_, failInitMessage_);
    if (gameId.empty()) return fail(PlacementInitError::InvalidArgument, "The game id is empty");
    if (!supported_) return fail(PlacementInitError::Internal, "Ads are not supported on this device");
    // A repeated Initialize keeps the first game id and test mode, but still reports completion.
    if (!initialized_) {
      gameId_ = gameId;
      testMode_ = testMode;
      initialized_ = true;
    }
    if (listener.complete) listener.complete();
  });
}

void PlacementAds::Load(const std::string& placementId, PlacementLoadListener listener) {
  presenter_.Post([this, placementId, listener = std::move(listener)] {
    auto fail = [&](PlacementLoadError e, const std::string& message) {
      if (listener.failed) listener.failed(placementId, e, message);
    };
    if (!initialized_) return fail(PlacementLoadError::Initialize, "Ads are not initialized");
    if (placementId.empty()) return fail(PlacementLoadError::InvalidArgument, "The placement id is empty");
    // Taken only once the checks above pass, so a load refused by them does not use up a queued
    // step.
    ScriptedLoad step = script_.NextLoad(placementId);
    if (!step.succeed) {
      // Code 3 is the default code of a ScriptedLoad and maps to NoFill; any other, such as 0, is
      // reported as Internal.
      auto kind = step.errorCode == 3 ? PlacementLoadError::NoFill : PlacementLoadError::Internal;
      return fail(kind, step.message);
    }
    // Set before the listener runs, so its loaded callback can call Show straight away. Loading
    // twice still allows one show, since this is a flag and not a count.
    loaded_[placementId] = true;
    if (listener.loaded) listener.loaded(placementId);
  });
}

bool PlacementAds::IsLoaded(const std::string& placementId) const {
  // Looks up with find, so asking about an unknown placement adds no entry to the map.
  auto it = loaded_.find(placementId);
  return it != loaded_.end() && it->second;
}

void PlacementAds::Show(const std::string& placementId, PlacementShowListener listener) {
  // Copies just the failed callback into the posted work, so the caller hears of a refusal in a
  // later frame and never inside Show.
  auto failLater = [this, placementId](const PlacementShowListener& l, PlacementShowError e, std::string message) {
    presenter_.Post([placementId, failed = l.failed, e, message = std::move(message)] {
      if (failed) failed(placementId, e, message);
    });
  };
  if (!initialized_) return failLater(listener, PlacementShowError::NotInitialized, "Ads are not initialized");
  if (!IsLoaded(placementId)) return failLater(listener, PlacementShowError::NotReady, "The placement is not loaded");
  // Refused before the script step is taken and the loaded flag cleared, so the same ad can be
  // shown once the other one is gone.
  if (presenter_.busy()) return failLater(listener, PlacementShowError::AlreadyShowing, "Another ad is showing");

  auto it = rewarded_.find(placementId);
  AdShowRequest req;
  req.service = "PlacementAds";
  req.unitId = placementId;
  // A placement never passed to SetRewarded counts as an interstitial.
  req.rewarded = it != rewarded_.end() && it->second;
  req.script = script_.NextShow(placementId);
  req.opened = [placementId, started = listener.started] {
    if (started) started(placementId);
  };
  req.clicked = [placementId, clicked = listener.clicked] {
    if (clicked) clicked(placementId);
  };
  // The listener has no separate reward callback: Completed or Skipped tells the caller whether
  // the ad ran to its end.
  req.closed = [placementId, completed = listener.completed](bool watched) {
    if (completed) completed(placementId, watched ? ShowCompletion::Completed : ShowCompletion::Skipped);
  };
  req.failed = [placementId, failed = listener.failed](const std::string& message) {
    if (failed) failed(placementId, PlacementShowError::VideoPlayerError, message);
  };
  loaded_[placementId] = false;  // a loaded ad shows once
  // The result is not needed: busy() was false above, and nothing since then has queued an ad.
  presenter_.Begin(std::move(req));
}

}  // namespace eng
