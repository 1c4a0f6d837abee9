/*
 * Connects the wallet, the panel hub and the ad manager. A change of gold, diamonds or points, or
 * the opening of a panel, calls RunIntersitialAd, while the ad manager's start and close events
 * are passed on as this component's own. Start makes the subscriptions and OnDestroy removes them.
 */
#include "economy/AdsLauncher.h"

#include "core/hub/PanelHub.h"
#include "economy/CurrencyManager.h"
#include "engine/runtime/Singleton.h"

void AdsLauncher::Reflect(eng::FieldList<AdsLauncher>& f) {
  f.Field("adAdmob", &AdsLauncher::adAdmob).Callable("ResetAdThreshold", &AdsLauncher::ResetAdThreshold);
}

void AdsLauncher::Awake() { eng::ClaimSceneSingleton(this, instance); }

void AdsLauncher::Start() {
  currencyManager = CurrencyManager::instance;
  canvasManager = PanelHub::Current();
  // A wallet, hub or ad manager that is absent now is skipped, and the others are still connected.
  if (CurrencyManager* wallet = currencyManager.get()) {
    gold_ = wallet->OnGoldChanged.Subscribe([this](int) { RunIntersitialAd(); }, this);
    diamond_ = wallet->OnDiamondChanged.Subscribe([this](int) { RunIntersitialAd(); }, this);
    points_ = wallet->OnPlayerPoinChanged.Subscribe([this](int) { RunIntersitialAd(); }, this);
  }
  if (PanelHub* hub = canvasManager.get())
    panel_ = hub->OnAnyPanelOpened.Subscribe([this] { RunIntersitialAd(); }, this);
  if (AdManager* ads = adAdmob.get()) {
    started_ = ads->OnAdsStared.Subscribe([this] { OnAdmobStart.Invoke(); }, this);
    closed_ = ads->OnAdsClosed.Subscribe([this] { OnAdmobClosed.Invoke(); }, this);
  }
}

void AdsLauncher::OnDestroy() {
  // The callbacks capture this component, so they must not outlive it. Each source is checked
  // first because it may have been destroyed earlier.
  if (CurrencyManager* wallet = currencyManager.get()) {
    wallet->OnGoldChanged.Unsubscribe(gold_);
    wallet->OnDiamondChanged.Unsubscribe(diamond_);
    wallet->OnPlayerPoinChanged.Unsubscribe(points_);
  }
  if (AdManager* ads = adAdmob.get()) {
    ads->OnAdsStared.Unsubscribe(started_);
    ads->OnAdsClosed.Unsubscribe(closed_);
  }
  if (PanelHub* hub = canvasManager.get()) hub->OnAnyPanelOpened.Unsubscribe(panel_);
}

bool AdsLauncher::CheckIfRewardedAdReady() const {
  AdManager* ads = adAdmob.get();
  return ads && ads->CheckIfRewardedAdReady();
}

void AdsLauncher::RunRewardedAd(std::function<void()> GotReward) {
  // Without an ad manager GotReward is dropped uncalled, just as when no ad is ready.
  if (AdManager* ads = adAdmob.get()) ads->ShowRewardedGeneral(std::move(GotReward));
}
