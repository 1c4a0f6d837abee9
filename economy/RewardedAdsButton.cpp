#include "economy/RewardedAdsButton.h"

#include "economy/AdsLauncher.h"

void RewardedAdsButton::Reflect(eng::FieldList<RewardedAdsButton>& f) {
  f.Field("btnRewardedAd", &RewardedAdsButton::btnRewardedAd)
      .Field("OnGotReward", &RewardedAdsButton::OnGotReward)
      .Callable("PlayRewardedAd", &RewardedAdsButton::PlayRewardedAd);
}

void RewardedAdsButton::Start() {
  adsLauncer = AdsLauncher::instance;
  FollowReadiness();
}

// An ad that failed to load comes back later and a shown ad is replaced by
// a fresh one, so the button is set from the readiness every frame instead
// of once.
void RewardedAdsButton::Update() { FollowReadiness(); }

void RewardedAdsButton::FollowReadiness() {
  AdsLauncher* ads = adsLauncer.get();
  if (eng::Button* b = btnRewardedAd.get()) b->interactable = ads && ads->CheckIfRewardedAdReady();
}

void RewardedAdsButton::PlayRewardedAd() {
  AdsLauncher* ads = adsLauncer.get();
  if (ads && ads->CheckIfRewardedAdReady()) {
    eng::Handle<RewardedAdsButton> self(this);
    ads->RunRewardedAd([self] {
      if (RewardedAdsButton* b = self.get()) b->GetReward();
    });
  }
  FollowReadiness();
}

void RewardedAdsButton::GetReward() {
  OnGotReward.Invoke();
  OnGotRewardEvent.Invoke();
}
