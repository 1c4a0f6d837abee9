/*
 * Ties the economy's classes to the names under which the engine's registries know them, with
 * components in one registry and data assets in another.
 */
#include "economy/EconomyTypes.h"

#include "economy/AdManager.h"
#include "economy/AdsInitializer.h"
#include "economy/AdsLauncher.h"
#include "economy/BattlePassManager.h"
#include "economy/BoneBattlePassManager.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "economy/GachaSystem.h"
#include "economy/RewardedAdsButton.h"
#include "economy/TransactionManager.h"

// Has to run before anything asks the registries for these names. Each string repeats its class
// name exactly, and a new economy component or asset needs a line of its own here.
void RegisterEconomyTypes() {
  eng::ComponentRegistry::Register<CurrencyManager>("CurrencyManager");
  eng::ComponentRegistry::Register<TransactionManager>("TransactionManager");
  eng::ComponentRegistry::Register<GachaSystem>("GachaSystem");
  eng::ComponentRegistry::Register<BattlePassManager>("BattlePassManager");
  eng::ComponentRegistry::Register<BoneBattlePassManager>("BoneBattlePassManager");
  eng::ComponentRegistry::Register<DailyRewardManager>("DailyRewardManager");
  eng::ComponentRegistry::Register<AdManager>("AdManager");
  eng::ComponentRegistry::Register<AdsLauncher>("AdsLauncher");
  eng::ComponentRegistry::Register<RewardedAdsButton>("RewardedAdsButton");
  eng::ComponentRegistry::Register<AdsInitializer>("AdsInitializer");
  eng::ComponentRegistry::Register<AdsManager>("AdsManager");
  eng::ComponentRegistry::Register<Rewarded>("Rewarded");
  eng::ComponentRegistry::Register<Interstitial>("Interstitial");
  eng::ComponentRegistry::Register<AdsScript>("AdsScript");
  // These two are data rather than components, so they go to AssetRegistry; DailyRewardDataSO, for
  // one, derives from eng::Asset.
  eng::AssetRegistry::Register<BattlePassDataSO>("BattlePassDataSO");
  eng::AssetRegistry::Register<DailyRewardDataSO>("DailyRewardDataSO");
}
