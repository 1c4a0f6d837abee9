#pragma once
// A control that plays a rewarded ad and, when the reward is earned, runs
// the actions bound to OnGotReward. It reacts to taps only while an ad is
// ready, and follows the readiness as ads come and go.
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"

class AdsLauncher;

class RewardedAdsButton : public eng::Component {
 public:
  eng::Handle<AdsLauncher> adsLauncer;
  eng::Handle<eng::Button> btnRewardedAd;
  eng::SceneEvent OnGotReward;
  // For code that binds the reward action itself (a shop card).
  eng::Event<> OnGotRewardEvent;

  void PlayRewardedAd();
  void GetReward();

  void Start() override;
  void Update() override;
  static void Reflect(eng::FieldList<RewardedAdsButton>& f);

 private:
  void FollowReadiness();
};
