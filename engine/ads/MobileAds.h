#pragma once
// Stand-in for the ad service that serves the game's rewarded ads: ad
// objects loaded per ad unit, shown full screen, with handlers for paid,
// impression, click, opened, closed and failed-to-show. Nothing goes to the
// network: loads and shows follow the AdScript, and every callback arrives
// during a later frame (see AdPresenter).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdScript.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/World.h"

namespace eng {

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const { return "code " + std::to_string(code) + ": " + message; }
};

struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

enum class AdFormat { Rewarded, Interstitial };

class MobileAds;

// One loaded ad. It shows at most once; load a fresh one after it closes.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(MobileAds& sdk, AdFormat format, std::string unitId);

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  const std::string& responseInfo() const { return responseInfo_; }

  // Loaded, not shown yet, not destroyed, and its service still exists.
  bool CanShow() const;
  // A rewarded ad calls onReward when the reward is earned, before it
  // closes. An ad that can't show reports OnFullScreenFailed.
  void Show(std::function<void(const AdReward&)> onReward = {});
  // Drops every handler; nothing is reported for this ad afterwards.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  Event<const AdValue&> OnPaid;
  Event<> OnImpressionRecorded;
  Event<> OnClicked;
  Event<> OnFullScreenOpened;
  Event<> OnFullScreenClosed;
  Event<const AdError&> OnFullScreenFailed;

 private:
  void ClearHandlers();

  MobileAds* sdk_;
  std::shared_ptr<LifeFlag> sdkLife_;
  AdFormat format_;
  std::string unitId_;
  std::string responseInfo_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class MobileAds : public WorldService {
 public:
  // Error codes of failed loads and shows.
  static constexpr int kErrorInternal = 0;
  static constexpr int kErrorInvalidRequest = 1;
  static constexpr int kErrorNoFill = 3;
  static constexpr int kErrorNotReady = 4;

  explicit MobileAds(World& world);
  ~MobileAds() override;
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  static MobileAds& Of(World& world) { return world.Service<MobileAds>(); }

  // Completes on the next frame.
  void Initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }

  // The callback gets the ad, or no ad and the error.
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
  void LoadRewarded(const std::string& unitId, LoadCallback done) { Load(AdFormat::Rewarded, unitId, std::move(done)); }
  void LoadInterstitial(const std::string& unitId, LoadCallback done) {
    Load(AdFormat::Interstitial, unitId, std::move(done));
  }

  AdScript& script() { return script_; }
  AdPresenter& presenter() { return presenter_; }
  // The reward every rewarded ad grants.
  AdReward reward{"Reward", 1};

 private:
  friend class FullScreenAd;
  void Load(AdFormat format, const std::string& unitId, LoadCallback done);

  AdPresenter& presenter_;
  AdScript script_;
  bool initialized_ = false;
  std::shared_ptr<LifeFlag> life_ = std::make_shared<LifeFlag>();
};

}  // namespace eng
