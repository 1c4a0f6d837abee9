#pragma once
// Drives the ad service that serves the rewarded ads: loads one rewarded
// and one interstitial ad, shows them, and reloads after each close or
// failure. Every ad that starts raises OnAdsStared, and exactly one
// OnAdsClosed follows it, whether the ad paid its reward, was skipped or
// failed to show, so whoever paused for the ad always resumes.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/runtime/Runtime.h"

class AdManager : public eng::Component {
 public:
  // A failed load is asked again after this delay, doubled after each
  // further failure up to the cap, and back to the first after a success.
  static constexpr float kFirstRetrySeconds = 2.0f;
  static constexpr float kMaxRetrySeconds = 64.0f;

  eng::Event<> OnAdsStared;
  eng::Event<> OnAdsClosed;
  std::shared_ptr<eng::FullScreenAd> _rewardedAd;
  std::shared_ptr<eng::FullScreenAd> _interstitialAd;
  // Empty: taken from the ads configuration.
  std::string _rewardedAdUnitId;
  std::string _intersitialAdUnitId;

  void LoadRewardedAd();
  void LoadInterstitialAd();
  bool CheckIfRewardedAdReady() const { return _rewardedAd && _rewardedAd->CanShow(); }
  void ShowRewardedGeneral(std::function<void()> getReward);
  void ShowRewardedAd();
  void ShowInterstitialAd();

  float NextRewardedRetrySeconds() const { return rewardedRetry_; }
  bool IsAdShowing() const { return closeOwed_; }

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<AdManager>& f);

 private:
  enum class Slot { Rewarded, Interstitial };
  void AttachRewardedHandlers(eng::FullScreenAd& ad);
  void AttachInterstitialHandlers(eng::FullScreenAd& ad);
  void Started();
  void Closed();
  void RetryLater(Slot slot);
  eng::Routine Retry(Slot slot, float seconds);

  bool closeOwed_ = false;
  float rewardedRetry_ = kFirstRetrySeconds;
  float interstitialRetry_ = kFirstRetrySeconds;
  eng::RoutineHandle rewardedRetryRoutine_{};
  eng::RoutineHandle interstitialRetryRoutine_{};
};
