/*
 * Keeps up to one rewarded and one interstitial ad in hand. Start settles the unit ids and asks
 * for both ads once the service has initialised. Each load ends in a callback that either stores
 * the ad and attaches its handlers or schedules a retry, and the closed and failed handlers load
 * the replacement. Started and Closed share one flag that pairs the start and close events.
 * Callbacks that need the manager hold a handle and check it, because an answer may come after the
 * component is gone.
 */
#include "economy/AdManager.h"

#include <algorithm>

#include "engine/ads/AdsSettings.h"

void AdManager::Reflect(eng::FieldList<AdManager>& f) {
  f.Field("_rewardedAdUnitId", &AdManager::_rewardedAdUnitId)
      .Field("_intersitialAdUnitId", &AdManager::_intersitialAdUnitId)
      .Callable("LoadRewardedAd", &AdManager::LoadRewardedAd)
      .Callable("LoadInterstitialAd", &AdManager::LoadInterstitialAd)
      .Callable("ShowRewardedAd", &AdManager::ShowRewardedAd)
      .Callable("ShowInterstitialAd", &AdManager::ShowInterstitialAd);
}

void AdManager::Start() {
  // The configuration is loaded only if an id is missing, and an id set in the scene wins over it.
  // Both ids must be settled before Initialize, since its callback starts the loads that use them.
  if (_rewardedAdUnitId.empty() || _intersitialAdUnitId.empty()) {
    eng::AdsSettings settings = eng::AdsSettings::Load();
    if (_rewardedAdUnitId.empty()) _rewardedAdUnitId = settings.rewardedUnitId;
    if (_intersitialAdUnitId.empty()) _intersitialAdUnitId = settings.interstitialUnitId;
  }
  eng::Handle<AdManager> self(this);
  eng::MobileAds::Of(world()).Initialize([self] {
    if (AdManager* m = self.get()) {
      m->LoadRewardedAd();
      m->LoadInterstitialAd();
    }
  });
}

void AdManager::OnDestroy() {
  // The service may still deliver for these ads; nothing may reach a
  // manager that is gone.
  if (_rewardedAd) _rewardedAd->Destroy();
  if (_interstitialAd) _interstitialAd->Destroy();
  _rewardedAd.reset();
  _interstitialAd.reset();
}

void AdManager::Started() {
  // Set before the event, so a listener that asks IsAdShowing already gets true.
  closeOwed_ = true;
  OnAdsStared.Invoke();
}

void AdManager::Closed() {
  // Several paths can report the end of one ad: a rewarded ad that pays calls this from its reward
  // callback and again when its screen closes. The first call clears the flag and raises the
  // event, the second returns here.
  if (!closeOwed_) return;
  // Cleared before the event, so if a listener starts another ad at once, the flag set by that
  // start is not wiped afterwards.
  closeOwed_ = false;
  OnAdsClosed.Invoke();
}

// ---- loading ----------------------------------------------------------------

void AdManager::RetryLater(Slot slot) {
  float& delay = slot == Slot::Rewarded ? rewardedRetry_ : interstitialRetry_;
  eng::RoutineHandle& routine = slot == Slot::Rewarded ? rewardedRetryRoutine_ : interstitialRetryRoutine_;
  // At most one retry waits per slot; a newer failure replaces the pending one.
  if (routine) StopCoroutine(routine);
  eng::Log::Debug(std::string(slot == Slot::Rewarded ? "Rewarded" : "Interstitial") + " ad load retried in " +
                  std::to_string(static_cast<int>(delay)) + " s");
  routine = StartCoroutine(Retry(slot, delay));
  // The routine above was given the old delay, so this sets the wait for the next failure. A run
  // of failures waits 2, 4, 8, 16, 32 and then 64 seconds, where the cap holds it.
  delay = std::min(delay * 2.0f, kMaxRetrySeconds);
}

eng::Routine AdManager::Retry(Slot slot, float seconds) {
  co_await eng::WaitForSeconds{seconds};
  if (slot == Slot::Rewarded) {
    // The handle is cleared before loading. If the load failed at once, RetryLater would otherwise
    // find this routine's handle and stop the routine it is running in.
    rewardedRetryRoutine_ = {};
    LoadRewardedAd();
  } else {
    interstitialRetryRoutine_ = {};
    LoadInterstitialAd();
  }
}

void AdManager::LoadRewardedAd() {
  // The held ad is given up before the request goes out, so CheckIfRewardedAdReady is false until
  // a new ad arrives.
  if (_rewardedAd) {
    _rewardedAd->Destroy();
    _rewardedAd.reset();
  }
  eng::Log::Debug("Loading the rewarded ad.");
  eng::Handle<AdManager> self(this);
  eng::MobileAds::Of(world()).LoadRewarded(
      _rewardedAdUnitId, [self](std::shared_ptr<eng::FullScreenAd> ad, std::optional<eng::AdError> error) {
        AdManager* m = self.get();
        if (!m) return;
        // A missing ad counts as a failure even without an error, and the log then ends with an
        // empty reason.
        if (!ad || error) {
          eng::Log::DebugError("Rewarded ad failed to load an ad with error : " + (error ? error->ToString() : ""));
          m->RetryLater(Slot::Rewarded);
          return;
        }
        eng::Log::Debug("Rewarded ad loaded with response : " + ad->responseInfo());
        m->rewardedRetry_ = kFirstRetrySeconds;
        // Two loads can overlap, for instance a manual one during a pending request. The ad that
        // arrives last replaces the earlier one, which is destroyed first.
        if (m->_rewardedAd) m->_rewardedAd->Destroy();
        m->_rewardedAd = ad;
        m->AttachRewardedHandlers(*ad);
      });
}

void AdManager::AttachRewardedHandlers(eng::FullScreenAd& ad) {
  eng::Handle<AdManager> self(this);
  ad.OnPaid.Subscribe([](const eng::AdValue& v) { eng::Log::Debug("Ad " + std::to_string(v.valueMicros)); });
  ad.OnImpressionRecorded.Subscribe([] { eng::Log::Debug("Rewarded ad recorded an impression."); });
  ad.OnClicked.Subscribe([] { eng::Log::Debug("Rewarded ad was clicked."); });
  ad.OnFullScreenOpened.Subscribe([] { eng::Log::Debug("Rewarded ad full screen content opened."); });
  ad.OnFullScreenClosed.Subscribe([self] {
    eng::Log::Debug("Rewarded ad full screen content closed.");
    if (AdManager* m = self.get()) {
      // A skipped ad paid nothing but still ends here.
      m->Closed();
      m->LoadRewardedAd();
    }
  });
  // An ad that could not be shown still owes its close event, so Closed comes first. The reload
  // then starts at once; the growing delay applies to failed loads, not to failed shows.
  ad.OnFullScreenFailed.Subscribe([self](const eng::AdError& e) {
    eng::Log::DebugError("Rewarded ad failed to open full screen content with error : " + e.ToString());
    if (AdManager* m = self.get()) {
      m->Closed();
      m->LoadRewardedAd();
    }
  });
}

// Follows the same steps as LoadRewardedAd but with its own retry delay and routine, so failures
// in one slot do not slow the other.
void AdManager::LoadInterstitialAd() {
  if (_interstitialAd) {
    _interstitialAd->Destroy();
    _interstitialAd.reset();
  }
  eng::Log::Debug("Loading the interstitial ad.");
  eng::Handle<AdManager> self(this);
  eng::MobileAds::Of(world()).LoadInterstitial(
      _intersitialAdUnitId, [self](std::shared_ptr<eng::FullScreenAd> ad, std::optional<eng::AdError> error) {
        AdManager* m = self.get();
        if (!m) return;
        if (!ad || error) {
          eng::Log::DebugError("interstitial ad failed to load an ad with error : " + (error ? error->ToString() : ""));
          m->RetryLater(Slot::Interstitial);
          return;
        }
        eng::Log::Debug("Interstitial ad loaded with response : " + ad->responseInfo());
        m->interstitialRetry_ = kFirstRetrySeconds;
        if (m->_interstitialAd) m->_interstitialAd->Destroy();
        m->_interstitialAd = ad;
        m->AttachInterstitialHandlers(*ad);
      });
}

void AdManager::AttachInterstitialHandlers(eng::FullScreenAd& ad) {
  eng::Handle<AdManager> self(this);
  ad.OnPaid.Subscribe([](const eng::AdValue& v) {
    eng::Log::Debug("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
  });
  ad.OnImpressionRecorded.Subscribe([] { eng::Log::Debug("Interstitial ad recorded an impression."); });
  ad.OnClicked.Subscribe([] { eng::Log::Debug("Interstitial ad was clicked."); });
  ad.OnFullScreenOpened.Subscribe([] { eng::Log::Debug("Interstitial ad full screen content opened."); });
  // One reload per close or failure: the pair of handlers the service
  // would attach twice comes down to one load here, so no second ad is
  // requested over the first.
  ad.OnFullScreenClosed.Subscribe([self] {
    eng::Log::Debug("Interstitial ad full screen content closed.");
    eng::Log::Debug("Interstitial Ad full screen content closed.");
    if (AdManager* m = self.get()) m->LoadInterstitialAd();
  });
  ad.OnFullScreenFailed.Subscribe([self](const eng::AdError& e) {
    eng::Log::DebugError("Interstitial ad failed to open full screen content with error : " + e.ToString());
    if (AdManager* m = self.get()) m->LoadInterstitialAd();
  });
}

// ---- showing ----------------------------------------------------------------

void AdManager::ShowRewardedGeneral(std::function<void()> getReward) {
  // When no ad is ready the call ends quietly: no start or close event is raised and getReward is
  // not called.
  if (!CheckIfRewardedAdReady()) return;
  Started();
  eng::Handle<AdManager> self(this);
  _rewardedAd->Show([self, getReward = std::move(getReward)](const eng::AdReward&) {
    // The reward is given before the close event, so listeners that resume on close see it already
    // applied. It does not depend on the manager, so it is paid even if the manager has gone by
    // then.
    if (getReward) getReward();
    if (AdManager* m = self.get()) m->Closed();
  });
}

void AdManager::ShowRewardedAd() {
  if (!CheckIfRewardedAdReady()) return;
  Started();
  eng::Handle<AdManager> self(this);
  _rewardedAd->Show([self](const eng::AdReward&) {
    eng::Log::DebugWarning("REWARD ADS");
    if (AdManager* m = self.get()) m->Closed();
  });
}

void AdManager::ShowInterstitialAd() {
  if (!_interstitialAd || !_interstitialAd->CanShow()) return eng::Log::DebugError("Interstitial ad is not ready yet.");
  Started();
  eng::Log::Debug("Showing interstitial ad.");
  _interstitialAd->Show();
  eng::Log::DebugWarning("REWARD INTERSITIAL ADS");
  // The interstitial's own handlers only log and reload, so the close event that Started made due
  // is raised here, once Show has returned.
  Closed();
}
