/*
 * Wraps the placement-based ad service in four cooperating components. AdsInitializer starts the
 * service, Rewarded and Interstitial each load and show one placement, and AdsManager passes
 * requests to them. Results come back the other way: a Rewarded callback looks up
 * AdsManager::instance and raises its ready or reward event. The Awake methods choose the ids, so
 * they must run before a load or show is requested.
 */
#include "economy/AdsInitializer.h"

#include "engine/ads/AdsSettings.h"
#include "engine/ads/PlacementAds.h"

void AdsInitializer::Reflect(eng::FieldList<AdsInitializer>& f) {
  f.Field("adsManager", &AdsInitializer::adsManager)
      .Field("_androidGameId", &AdsInitializer::_androidGameId)
      .Field("_iOSGameId", &AdsInitializer::_iOSGameId)
      .Field("_testMode", &AdsInitializer::_testMode);
}

void AdsInitializer::InitializeAds() {
  // Each id is filled in separately, so one set in the scene is kept while the other comes from
  // the configuration.
  if (_androidGameId.empty() || _iOSGameId.empty()) {
    eng::AdsSettings settings = eng::AdsSettings::Load();
    if (_androidGameId.empty()) _androidGameId = settings.androidGameId;
    if (_iOSGameId.empty()) _iOSGameId = settings.iosGameId;
  }
  _gameId = _androidGameId;
  eng::PlacementAds& sdk = eng::PlacementAds::Of(world());
  // The service is shared through the world, so a second initializer finds it initialised and only
  // logs. The same branch covers a platform the service does not support.
  if (!sdk.isInitialized() && sdk.isSupported()) {
    sdk.Initialize(_gameId, _testMode,
                   {[] { eng::Log::Debug("Ads initialization complete."); },
                    [](eng::PlacementInitError e, const std::string& message) {
                      eng::Log::Debug(std::string("Ads initialization failed: ") + eng::ToString(e) + " - " + message);
                    }});
    // Logged as soon as the request is made; the outcome is reported by the callbacks above.
    eng::Log::Debug("Initialize ad");
  } else {
    eng::Log::Debug("Cannot do Initialize ad");
  }
}

void AdsManager::Reflect(eng::FieldList<AdsManager>& f) {
  f.Field("interstitialAd", &AdsManager::interstitialAd).Field("rewardedAd", &AdsManager::rewardedAd);
}

void AdsManager::LoadRewardedAd() {
  // The handle is typed as a plain component, so the cast picks out the Rewarded. An empty handle
  // or a component of another type gives null and the request is dropped without a log line. The
  // three methods below work the same way.
  if (auto* r = dynamic_cast<Rewarded*>(rewardedAd.get())) r->LoadAd();
}
void AdsManager::ShowRewardedAd() {
  if (auto* r = dynamic_cast<Rewarded*>(rewardedAd.get())) r->ShowAd();
}
void AdsManager::LoadInterstitialAd() {
  if (auto* i = dynamic_cast<Interstitial*>(interstitialAd.get())) i->LoadAd();
}
void AdsManager::ShowInterstitialAd() {
  if (auto* i = dynamic_cast<Interstitial*>(interstitialAd.get())) i->ShowAd();
}

// ---- rewarded placement ---------------------------------------------------------

void Rewarded::Reflect(eng::FieldList<Rewarded>& f) {
  f.Field("_androidAdUnitId", &Rewarded::_androidAdUnitId).Field("_iOSAdUnitId", &Rewarded::_iOSAdUnitId);
}

void Rewarded::Awake() {
  eng::AdsSettings settings = eng::AdsSettings::Load();
  if (_androidAdUnitId.empty()) _androidAdUnitId = settings.rewardedAndroidPlacement;
  if (_iOSAdUnitId.empty()) _iOSAdUnitId = settings.rewardedIosPlacement;
  // The placement in use has to be settled before the next line registers it, and LoadAd and
  // ShowAd read the same field later.
  _adUnitId = _androidAdUnitId;
  // Marks the placement as rewarded with the service; Interstitial::Awake makes no such call.
  eng::PlacementAds::Of(world()).SetRewarded(_adUnitId, true);
}

void Rewarded::LoadAd() {
  eng::Log::Debug("Loading Ad: " + _adUnitId);
  // The callbacks get their own copy of the id and never touch this component, so they still work
  // if it is destroyed before the answer arrives.
  const std::string unit = _adUnitId;
  eng::PlacementAds::Of(world()).Load(
      unit, {[unit](const std::string& placement) {
               eng::Log::Debug("Ad Loaded: " + placement);
               // An answer for another placement is logged but does not raise the ready event. The
               // manager is looked up when the answer arrives, so one that has gone by then is
               // skipped.
               if (placement == unit)
                 if (AdsManager* m = AdsManager::instance.get()) m->RewardedAdReady();
             },
             [](const std::string& placement, eng::PlacementLoadError e, const std::string& message) {
               eng::Log::Debug("Error loading Ad Unit " + placement + ": " + eng::ToString(e) + " - " + message);
             }});
}

void Rewarded::ShowAd() {
  const std::string unit = _adUnitId;
  // The four callbacks are given by position: the first handles a failure, the middle two are left
  // empty and the last handles completion.
  eng::PlacementAds::Of(world()).Show(
      unit, {[](const std::string& placement, eng::PlacementShowError e, const std::string& message) {
               eng::Log::Debug("Error showing Ad Unit " + placement + ": " + eng::ToString(e) + " - " + message);
             },
             {},
             {},
             [unit](const std::string& placement, eng::ShowCompletion c) {
               // Only a show of this placement watched to its end earns the reward. One that ends
               // in another state returns here, with no log line and no event.
               if (placement != unit || c != eng::ShowCompletion::Completed) return;
               eng::Log::Debug("Rewarded ad completed");
               if (AdsManager* m = AdsManager::instance.get()) m->GetRewardFromRewardedAd();
             }});
}

// ---- interstitial placement -------------------------------------------------------

void Interstitial::Reflect(eng::FieldList<Interstitial>& f) {
  f.Field("_androidAdUnitId", &Interstitial::_androidAdUnitId).Field("_iOsAdUnitId", &Interstitial::_iOsAdUnitId);
}

void Interstitial::Awake() {
  eng::AdsSettings settings = eng::AdsSettings::Load();
  if (_androidAdUnitId.empty()) _androidAdUnitId = settings.interstitialAndroidPlacement;
  if (_iOsAdUnitId.empty()) _iOsAdUnitId = settings.interstitialIosPlacement;
  // The game runs as on an Android phone.
  _adUnitId = _androidAdUnitId;
}

void Interstitial::LoadAd() {
  eng::Log::Debug("Loading Ad: " + _adUnitId);
  // The loaded callback is left empty, so a successful load raises no event; only an error is
  // logged.
  eng::PlacementAds::Of(world()).Load(
      _adUnitId, {{}, [](const std::string& placement, eng::PlacementLoadError e, const std::string& message) {
                    eng::Log::Debug("Error loading Ad Unit: " + placement + " - " + eng::ToString(e) + " - " + message);
                  }});
}

void Interstitial::ShowAd() {
  eng::Log::Debug("Showing Ad: " + _adUnitId);
  // Only the failure callback is filled in. Nothing is paid for an interstitial, so its completion
  // is not followed.
  eng::PlacementAds::Of(world()).Show(
      _adUnitId, {[](const std::string& placement, eng::PlacementShowError e, const std::string& message) {
                    eng::Log::Debug("Error showing Ad Unit " + placement + ": " + eng::ToString(e) + " - " + message);
                  },
                  {},
                  {},
                  {}});
}
