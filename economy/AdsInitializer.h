#pragma once
// The second ad service's small front: initialised when created; it loads
// and shows by placement, but nothing in the game shows its ads.
#include <string>

#include "engine/runtime/Runtime.h"

class AdsManager;

class AdsInitializer : public eng::Component {
 public:
  eng::Handle<AdsManager> adsManager;
  // Empty: taken from the ads configuration.
  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = true;
  std::string _gameId;

  void InitializeAds();
  void Awake() override { InitializeAds(); }
  static void Reflect(eng::FieldList<AdsInitializer>& f);
};

class AdsManager : public eng::Component {
 public:
  static inline eng::Handle<AdsManager> instance;

  eng::Handle<eng::Component> interstitialAd;  // an Interstitial
  eng::Handle<eng::Component> rewardedAd;      // a Rewarded
  eng::Event<> OnRewardedAdReady;
  eng::Event<> OnRewardedAdGotReward;

  void LoadRewardedAd();
  void ShowRewardedAd();
  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void RewardedAdReady() { OnRewardedAdReady.Invoke(); }
  void GetRewardFromRewardedAd() { OnRewardedAdGotReward.Invoke(); }

  void Awake() override { instance = this; }
  static void Reflect(eng::FieldList<AdsManager>& f);
};

// One placement of the second service, rewarded.
class Rewarded : public eng::Component {
 public:
  std::string _androidAdUnitId;
  std::string _iOSAdUnitId;
  std::string _adUnitId;

  void LoadAd();
  void ShowAd();
  void Awake() override;
  static void Reflect(eng::FieldList<Rewarded>& f);
};

// One placement of the second service, interstitial.
class Interstitial : public eng::Component {
 public:
  std::string _androidAdUnitId;
  std::string _iOsAdUnitId;
  std::string _adUnitId;

  void LoadAd();
  void ShowAd();
  void Awake() override;
  static void Reflect(eng::FieldList<Interstitial>& f);
};

// Kept for the scenes that carry it; it does nothing.
class AdsScript : public eng::Component {
 public:
  static void Reflect(eng::FieldList<AdsScript>&) {}
};
