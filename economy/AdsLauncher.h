#pragma once
// The game's side of the ads: runs a rewarded ad with a reward action and
// passes the ad's start and close on to the game (the player stops looking
// around while an ad plays). The interstitial attempt shows nothing.
#include <functional>

#include "economy/AdManager.h"
#include "engine/runtime/Runtime.h"

class CurrencyManager;
class PanelHub;

class AdsLauncher : public eng::Component {
 public:
  static inline eng::Handle<AdsLauncher> instance;

  eng::Handle<CurrencyManager> currencyManager;
  eng::Handle<PanelHub> canvasManager;
  eng::Handle<AdManager> adAdmob;
  bool hasTriggerAds = true;
  eng::Event<> OnAdmobStart;
  eng::Event<> OnAdmobClosed;

  bool CheckIfRewardedAdReady() const;
  void RunRewardedAd(std::function<void()> GotReward);
  // Interstitials are never shown to the player.
  void RunIntersitialAd() {}
  void ResetAdThreshold() { hasTriggerAds = false; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<AdsLauncher>& f);

 private:
  eng::Subscription gold_ = 0, diamond_ = 0, points_ = 0, panel_ = 0, started_ = 0, closed_ = 0;
};
