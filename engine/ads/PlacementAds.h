#pragma once
// Stand-in for the second ad service: initialised with a game id, then ads
// loaded and shown by placement id, reporting through listener callbacks
// (initialisation complete/failed, loaded/failed to load, show failure,
// start, click, complete with completed or skipped). Nothing goes to the
// network: everything follows the AdScript, and every callback arrives
// during a later frame (see AdPresenter). Callbacks are plain functions:
// capture Handles, not raw pointers, to reach a component from them.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdScript.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/World.h"

namespace eng {

enum class PlacementInitError { Internal, InvalidArgument, AdBlockerDetected };
enum class PlacementLoadError { Unknown, Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class PlacementShowError {
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  Internal
};
enum class ShowCompletion { Completed, Skipped, Unknown };

const char* ToString(PlacementInitError e);
const char* ToString(PlacementLoadError e);
const char* ToString(PlacementShowError e);
const char* ToString(ShowCompletion c);

struct PlacementInitListener {
  std::function<void()> complete;
  std::function<void(PlacementInitError, const std::string& message)> failed;
};

struct PlacementLoadListener {
  std::function<void(const std::string& placement)> loaded;
  std::function<void(const std::string& placement, PlacementLoadError, const std::string& message)> failed;
};

struct PlacementShowListener {
  std::function<void(const std::string& placement, PlacementShowError, const std::string& message)> failed;
  std::function<void(const std::string& placement)> started;
  std::function<void(const std::string& placement)> clicked;
  std::function<void(const std::string& placement, ShowCompletion)> completed;
};

class PlacementAds : public WorldService {
 public:
  explicit PlacementAds(World& world);
  ~PlacementAds() override;
  PlacementAds(const PlacementAds&) = delete;
  PlacementAds& operator=(const PlacementAds&) = delete;

  static PlacementAds& Of(World& world) { return world.Service<PlacementAds>(); }

  // Whether this device can show the service's ads (tests may say no).
  bool isSupported() const { return supported_; }
  void SetSupported(bool supported) { supported_ = supported; }
  bool isInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

  void Initialize(const std::string& gameId, bool testMode, PlacementInitListener listener);
  void Load(const std::string& placementId, PlacementLoadListener listener);
  void Show(const std::string& placementId, PlacementShowListener listener);
  // Loaded and not yet shown.
  bool IsLoaded(const std::string& placementId) const;

  AdScript& script() { return script_; }
  // Scripted initialisation failure for the next Initialize.
  void FailNextInitialize(PlacementInitError error, std::string message);
  // Placements whose completion counts as a reward (the rest are interstitials).
  void SetRewarded(const std::string& placementId, bool rewarded) { rewarded_[placementId] = rewarded; }

  AdPresenter& presenter() { return presenter_; }

 private:
  AdPresenter& presenter_;
  AdScript script_;
  bool supported_ = true;
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = true;
  std::map<std::string, bool> loaded_;
  std::map<std::string, bool> rewarded_;
  bool failInit_ = false;
  PlacementInitError failInitError_ = PlacementInitError::Internal;
  std::string failInitMessage_;
};

}  // namespace eng
