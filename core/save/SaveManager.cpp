/*
 * Brings saved progress back into the objects that own it and keeps aside what could not be read.
 * Start finds the owners, then LoadAll runs the areas one after another inside Guarded, so an
 * exception in one area does not stop the next. Twelve areas start from the owner's current values
 * and overlay them key by key through Read; the other four hand over one stored value or leave the
 * owner alone. Failures are noted in failed_ and unreadable_, which KeepFailedAreaAside consumes
 * just before an area is written. Per-scene lists stay outside the areas and deal with a failed
 * read on the spot.
 */
#include "core/save/SaveManager.h"

#include <cmath>
#include <exception>
#include <type_traits>

#include "core/AppLifecycle.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/RawStoredValue.h"
#include "core/save/SaveKeys.h"
#include "core/scenes/LaunchSceneLoader.h"
#include "engine/i18n/Localization.h"

using namespace SaveKeys;

namespace {

// The stored keys of each area, in the order they are read.
const std::vector<const char*>& KeysOf(SaveAreaId area) {
  // The rows are indexed by the enum's value, so they must stay in the order of SaveAreaId:
  // Currency is 4 and picks the fifth row, the one starting with kGold. An area added to the enum
  // needs its row at the same position. Count has no row and must not be passed.
  static const std::vector<const char*> keys[] = {
      {kInventory},
      {kPlayerDinos},
      {kDinoDex},
      {kPlayerName, kLassoLevel, kSlingshotLevel, kLassoCurrHealth, kSlingshotCurrHealth, kLassoMaxHealth,
       kSlingshotMaxHealth, kSkins},
      {kGold, kDiamond, kPlayerPoin, kBattlePassPoin},
      {kAllDinoKilled, kAllDinoCaptured, kSpecificDinoBeaten},
      {kPlayerLevel, kCurrentExp, kMaxExp},
      {kCurrentHunger, kMaxHunger},
      {kCurrentEnergy, kMaxEnergy},
      {kBattlePassClaim},
      {kAllQuest, kActiveQuest},
      {kFarms},
      {kShelters},
      {kDinoBuyTotal, kEarnGoldTotal, kEarnDiamondTotal, kButchDinoTotal, kAchievementAllDinoKilled,
       kAchievementAllDinoCaptured, kDinoAchievementStatus, kItemAchievementStatus, kAllAchievementStatus,
       kActiveAchievementStatus},
      {kRedeemCodes},
      {kLocale},
  };
  return keys[static_cast<size_t>(area)];
}

// Ends an area's load when its owner is missing; Guarded catches the exception and marks the area
// failed. Being noreturn, it lets the callers use the pointer right after their null check.
[[noreturn]] void NoManager(const char* name) { throw std::runtime_error(std::string("no ") + name + " to load into"); }

}  // namespace

void SaveManager::Reflect(eng::FieldList<SaveManager>& f) { f.Field("enableAutoSave", &SaveManager::enableAutoSave); }

eng::SaveStore& SaveManager::store() {
  // Looked up on first use and kept, so later calls cost one pointer test.
  if (!store_) store_ = &world().Service<eng::SaveStore>();
  return *store_;
}

void SaveManager::Awake() {
  // A second manager stops here with no subscriptions, so a pause or quit is handled by the
  // claimed instance alone. Passing `this` as owner below is what lets OnDestroy remove the
  // handlers, whose lambdas capture `this`.
  if (!eng::ClaimPersistentSingleton(this, Instance)) return;
  pauseSub_ = AppLifecycle::OnApplicationPause.Subscribe([this](bool paused) { OnApplicationPause(paused); }, this);
  quitSub_ = AppLifecycle::OnApplicationQuit.Subscribe([this] { OnApplicationQuit(); }, this);
  sceneSub_ = world().Service<eng::SceneManager>().sceneLoaded.Subscribe(
      [this](const std::string&) { TellIfProgressCannotBeSaved(); }, this);
}

void SaveManager::OnDestroy() {
  AppLifecycle::OnApplicationPause.UnsubscribeOwner(this);
  AppLifecycle::OnApplicationQuit.UnsubscribeOwner(this);
  // The scene service is asked for with FindService and tested, because it may already be gone
  // when this object is destroyed.
  if (auto* scenes = world().FindService<eng::SceneManager>()) scenes->sceneLoaded.UnsubscribeOwner(this);
}

void SaveManager::Start() {
  // An instance that did not win the claim in Awake must not load a second time over the owners.
  if (Instance.get() != this) return;
  // Must come before LoadAll: the area loaders read these references, and an empty one counts
  // there as a missing owner.
  CacheManagers();
  LoadAll();
  TellIfProgressCannotBeSaved();
}

// Called after the load and again on each scene load. The flag stays set while there is no toast
// manager or the launch scene is still present, so the next scene load tries again; once the toast
// is queued the flag is cleared and later calls return at once.
void SaveManager::TellIfProgressCannotBeSaved() {
  if (!cannotSave_) return;
  // The launch scene is gone before a toast there could be read.
  NotificationManager* toasts = NotificationManager::instance.get();
  if (!toasts || world().FindObjectOfType<LaunchSceneLoader>()) return;
  cannotSave_ = false;
  toasts->AddWarningToQueue(eng::Localization::Get().Get(kCannotSaveTable, kCannotSaveKey, kCannotSaveFallback));
}

// An owner not found here leaves an empty reference rather than an error. The farm owner is not
// cached at all: LoadFarms and SaveFarms search for it on each call. Shelters are looked for again
// on load, and the achievement, redeem code and locale owners on write.
void SaveManager::CacheManagers() {
  eng::World& w = world();
  inventoryManager_.Find(w);
  playerDinoManager_.Find(w);
  dinoDexManager_.Find(w);
  playerDataManager_.Find(w);
  currencyManager_.Find(w);
  expeditionProgressManager_.Find(w);
  playerProgressionManager_.Find(w);
  playerEnergyManager_.Find(w);
  battlePassManager_.Find(w);
  questManager_.Find(w);
  achievementManager_.Find(w);
  shelterEntityManager_.Find(w);
  redeemCodeManager_.Find(w);
  localizationManager_.Find(w);
  playerHungerManager_.Find(w);
}

// ---- load -------------------------------------------------------------------

// Each key on its own: an unreadable one takes the owner's current value
// and is kept aside at the area's next write, and the area's other keys
// still load, so that write can't replace them with defaults. A stored
// float that is not a number (SQLite keeps a NaN as NULL) or is infinite
// keeps the owner's value too: no owner can count with it.
template <class T>
T SaveManager::Read(const char* key, T current) {
  eng::SaveStore& s = store();
  try {
    // A key that was never saved is no failure: the owner's value stands and nothing is noted in
    // unreadable_.
    if (!s.KeyExists(key)) return current;
    T loaded = s.Load<T>(key);
    // Decided at compile time, so the finite test is built just for floating-point types; strings
    // and lists would not compile with it.
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(loaded)) {
        eng::Log::Warning(std::string("LOAD ") + loadingArea_ + ": save key '" + key + "' holds " +
                          eng::detail::NumberText(loaded) + ", not a finite number; it keeps " +
                          eng::detail::NumberText(current));
        // The key is not put in unreadable_, so no copy is kept aside and the area's next write
        // replaces the stored value.
        return current;
      }
    }
    return loaded;
  } catch (const std::exception& e) {
    // Noted by key, not by area: LoadFailed reports it and KeepFailedAreaAside later copies this
    // key alone, leaving its readable neighbours out.
    unreadable_.insert(key);
    eng::Log::DebugWarning(std::string("LOAD ") + loadingArea_ + " FAILED: " + e.what());
    return current;
  }
}

// True for a whole-area failure or for one unreadable key. KeepFailedAreaAside clears both
// records, so the answer turns false once the area has been written.
bool SaveManager::LoadFailed(SaveAreaId area) const {
  if (failed_[static_cast<size_t>(area)]) return true;
  for (const char* key : KeysOf(area))
    if (unreadable_.count(key)) return true;
  return false;
}

template <class F>
void SaveManager::Guarded(SaveAreaId area, const char* name, F&& step) {
  // Read puts this name in its log messages. The pointer is stored as it is, so the name must
  // outlive the load; the callers pass string literals.
  loadingArea_ = name;
  try {
    step();
  } catch (const std::exception& e) {
    // The whole area counts as failed, since the step may have stopped before its owner received
    // anything. All of the area's keys are then copied aside at its next write.
    failed_[static_cast<size_t>(area)] = true;
    eng::Log::DebugWarning(std::string("LOAD ") + name + " FAILED: " + e.what());
  }
}

void SaveManager::LoadAll() {
  Guarded(SaveAreaId::Inventory, "Inventory", [&] { LoadInventoryArea(); });
  Guarded(SaveAreaId::PlayerDino, "Player Dino", [&] { LoadPlayerDinoArea(); });
  Guarded(SaveAreaId::DinoDex, "Dino Dex", [&] { LoadDinoDexArea(); });
  Guarded(SaveAreaId::PlayerData, "Player Data", [&] { LoadPlayerDataArea(); });
  Guarded(SaveAreaId::Currency, "Currency", [&] { LoadCurrencyArea(); });
  Guarded(SaveAreaId::ExpeditionProgress, "Expedition Progress", [&] { LoadExpeditionArea(); });
  Guarded(SaveAreaId::PlayerProgress, "Player Progress", [&] { LoadPlayerProgressArea(); });
  Guarded(SaveAreaId::PlayerHunger, "Player Hunger", [&] { LoadPlayerHungerArea(); });
  Guarded(SaveAreaId::PlayerEnergy, "Energy", [&] { LoadPlayerEnergyArea(); });
  Guarded(SaveAreaId::BattlePass, "Battle Pass", [&] { LoadBattlePassArea(); });
  Guarded(SaveAreaId::Quest, "Quest", [&] { LoadQuestArea(); });
  // These two do their own owner check and call Guarded themselves, because they are also run
  // outside the full load. A missing owner is just logged there and does not mark the area failed.
  LoadFarms();
  LoadShelters();
  Guarded(SaveAreaId::Achievement, "Achievement", [&] { LoadAchievementArea(); });
  Guarded(SaveAreaId::RedeemCode, "Redeem Code", [&] { LoadRedeemCodeArea(); });
  Guarded(SaveAreaId::Locale, "Locale", [&] { LoadLocaleArea(); });
  if (!store().writable()) {
    cannotSave_ = true;
    eng::Log::Warning("The save file can't be written: this game's progress stays in memory only");
  }
  eng::Log::Debug("LOADED");
  // Set before the event, so a listener that asks HasLoaded already gets true.
  hasLoaded_ = true;
  OnLoadCompleted.Invoke();
}

void SaveManager::LoadInventoryArea() {
  // With nothing stored the owner is left untouched, and a missing owner is no failure either,
  // because it is looked at after the value. An unreadable value throws out of Load and fails the
  // whole area, which has this one key. The player dino, dino dex and locale loaders follow the
  // same pattern.
  if (!store().KeyExists(kInventory)) return;
  auto items = store().Load<std::vector<ItemDataStatus>>(kInventory);
  InventorySaveArea* m = inventoryManager_.get();
  if (!m) NoManager("InventoryManager");
  m->LoadInventory(std::move(items));
}

void SaveManager::LoadPlayerDinoArea() {
  if (!store().KeyExists(kPlayerDinos)) return;
  auto dinos = store().Load<std::vector<DinoStatus>>(kPlayerDinos);
  PlayerDinoSaveArea* m = playerDinoManager_.get();
  if (!m) NoManager("PlayerDinoManager");
  m->LoadPlayerDino(std::move(dinos));
}

void SaveManager::LoadDinoDexArea() {
  if (!store().KeyExists(kDinoDex)) return;
  auto dex = store().Load<std::vector<DinoDexStatus>>(kDinoDex);
  DinoDexSaveArea* m = dinoDexManager_.get();
  if (!m) NoManager("DinoDexManager");
  m->Load(std::move(dex));
}

void SaveManager::LoadPlayerDataArea() {
  PlayerDataSaveArea* m = playerDataManager_.get();
  if (!m) NoManager("PlayerDataManager");
  // The owner's present values are the fallbacks. If the lasso level cannot be read while the
  // owner holds 1, and the slingshot level is stored as 4, Load receives 1 and 4.
  PlayerDataValues v = m->GetPlayerDataToSave();
  // The name has its own setter because Load takes no name. Its fallback is an empty string, where
  // the other fields fall back to the owner's value.
  m->SetPlayerName(Read<std::string>(kPlayerName, std::string()));
  v.lassoLevel = Read(kLassoLevel, v.lassoLevel);
  v.slingshotLevel = Read(kSlingshotLevel, v.slingshotLevel);
  v.lassoCurrHealth = Read(kLassoCurrHealth, v.lassoCurrHealth);
  v.slingshotCurrHealth = Read(kSlingshotCurrHealth, v.slingshotCurrHealth);
  v.lassoMaxHealth = Read(kLassoMaxHealth, v.lassoMaxHealth);
  v.slingshotMaxHealth = Read(kSlingshotMaxHealth, v.slingshotMaxHealth);
  v.skins = Read(kSkins, v.skins);
  m->Load(v.lassoLevel, v.slingshotLevel, v.lassoCurrHealth, v.slingshotCurrHealth, v.lassoMaxHealth,
          v.slingshotMaxHealth, std::move(v.skins));
}

void SaveManager::LoadCurrencyArea() {
  CurrencySaveArea* m = currencyManager_.get();
  if (!m) NoManager("CurrencyManager");
  // Fetched first so that a key missing from the save changes nothing: with 100 gold and 5
  // diamonds in the owner and just 250 gold stored, Load gets 250 and 5. All four values go over
  // in one call, so the owner is not left half updated.
  CurrencyValues v = m->GetCurrencyToSave();
  v.gold = Read(kGold, v.gold);
  v.diamond = Read(kDiamond, v.diamond);
  v.playerPoin = Read(kPlayerPoin, v.playerPoin);
  v.battlePassPoin = Read(kBattlePassPoin, v.battlePassPoin);
  m->Load(v.gold, v.diamond, v.playerPoin, v.battlePassPoin);
}

void SaveManager::LoadExpeditionArea() {
  ExpeditionProgressSaveArea* m = expeditionProgressManager_.get();
  if (!m) NoManager("ExpeditionProgressManager");
  ExpeditionValues v = m->GetExpeditionToSave();
  v.dinoKill = Read(kAllDinoKilled, v.dinoKill);
  v.dinoCaptured = Read(kAllDinoCaptured, v.dinoCaptured);
  v.specificDinoBeaten = Read(kSpecificDinoBeaten, v.specificDinoBeaten);
  m->Load(v.dinoKill, v.dinoCaptured, std::move(v.specificDinoBeaten));
}

void SaveManager::LoadPlayerProgressArea() {
  PlayerProgressSaveArea* m = playerProgressionManager_.get();
  if (!m) NoManager("PlayerProgressionManager");
  PlayerProgressValues v = m->GetProgressToSave();
  v.level = Read(kPlayerLevel, v.level);
  v.currentExp = Read(kCurrentExp, v.currentExp);
  v.maxExp = Read(kMaxExp, v.maxExp);
  m->Load(v.level, v.currentExp, v.maxExp);
}

void SaveManager::LoadPlayerHungerArea() {
  PlayerHungerSaveArea* m = playerHungerManager_.get();
  if (!m) NoManager("PlayerHungerManager");
  PlayerHungerValues v = m->GetHungerToSave();
  v.currentHunger = Read(kCurrentHunger, v.currentHunger);
  v.maxHunger = Read(kMaxHunger, v.maxHunger);
  m->Load(v.currentHunger, v.maxHunger);
}

void SaveManager::LoadPlayerEnergyArea() {
  PlayerEnergySaveArea* m = playerEnergyManager_.get();
  if (!m) NoManager("PlayerEnergyManager");
  PlayerEnergyValues v = m->GetEnergyToSave();
  v.currEnergy = Read(kCurrentEnergy, v.currEnergy);
  v.maxEnergy = Read(kMaxEnergy, v.maxEnergy);
  m->Load(v.currEnergy, v.maxEnergy);
}

void SaveManager::LoadBattlePassArea() {
  BattlePassSaveArea* m = battlePassManager_.get();
  if (!m) NoManager("BattlePassManager");
  // The current claims are fetched as the fallback before Read runs, so Load is called even when
  // nothing is stored, handing the owner its own claims back.
  m->Load(Read(kBattlePassClaim, m->GetClaimsToSave()));
}

void SaveManager::LoadQuestArea() {
  QuestSaveArea* m = questManager_.get();
  if (!m) NoManager("QuestManager");
  QuestValues v = m->GetQuestsToSave();
  // The two lists are read separately, so one can come from the store while the other keeps the
  // owner's value.
  v.allQuest = Read(kAllQuest, v.allQuest);
  v.allActiveQuest = Read(kActiveQuest, v.allActiveQuest);
  m->Load(std::move(v.allQuest), std::move(v.allActiveQuest));
}

void SaveManager::LoadFarms() {
  // A local reference, searched anew on each call, because the farm owner may have been replaced
  // since the last time the player was home.
  SaveAreaRef<FarmSaveArea> farms;
  farms.Find(world());
  FarmSaveArea* m = farms.get();
  if (!m) {
    eng::Log::DebugWarning("CANNOT LOAD FARMS, BECASUE THERE IS NO FARM MANAGER");
    return;
  }
  Guarded(SaveAreaId::Farm, "Farms", [&] { m->Load(Read(kFarms, m->GetFarmsToSave())); });
}

void SaveManager::LoadShelters() {
  ShelterSaveArea* m = shelterEntityManager_.get();
  if (!m) {
    // Searched again just when the cached owner is gone. The refreshed reference is kept, and
    // SaveShelters relies on it, since it does no search of its own.
    shelterEntityManager_.Find(world());
    m = shelterEntityManager_.get();
  }
  if (!m) {
    eng::Log::DebugWarning("CANNOT LOAD SHELTER, THERE IS NO SHELTER MANAGER");
    return;
  }
  Guarded(SaveAreaId::Shelter, "Shelter", [&] { m->Load(Read(kShelters, m->GetSheltersToSave())); });
}

void SaveManager::LoadAchievementArea() {
  AchievementSaveArea* m = achievementManager_.get();
  if (!m) NoManager("AchievementManager");
  AchievementValues v = m->GetAchievementsToSave();
  v.dinoBuyTotal = Read(kDinoBuyTotal, v.dinoBuyTotal);
  v.earnGoldTotal = Read(kEarnGoldTotal, v.earnGoldTotal);
  v.earnDiamondTotal = Read(kEarnDiamondTotal, v.earnDiamondTotal);
  v.butchDinoTotal = Read(kButchDinoTotal, v.butchDinoTotal);
  // The achievement counts have keys of their own, separate from the expedition's kAllDinoKilled
  // and kAllDinoCaptured, so the two sets of totals are restored independently.
  v.allDinoKill = Read(kAchievementAllDinoKilled, v.allDinoKill);
  v.allDinoCapture = Read(kAchievementAllDinoCaptured, v.allDinoCapture);
  v.specificDinoStatuses = Read(kDinoAchievementStatus, v.specificDinoStatuses);
  // This only logs; Read below handles the missing key by keeping the owner's list.
  if (!store().KeyExists(kItemAchievementStatus)) eng::Log::DebugWarning("GA ADA");
  v.specificItemStatuses = Read(kItemAchievementStatus, v.specificItemStatuses);
  v.allStatus = Read(kAllAchievementStatus, v.allStatus);
  v.activeStatus = Read(kActiveAchievementStatus, v.activeStatus);
  m->Load(v.dinoBuyTotal, v.earnGoldTotal, v.earnDiamondTotal, v.butchDinoTotal, v.allDinoKill, v.allDinoCapture,
          std::move(v.specificDinoStatuses), std::move(v.specificItemStatuses), std::move(v.allStatus),
          std::move(v.activeStatus));
}

void SaveManager::LoadRedeemCodeArea() {
  RedeemCodeSaveArea* m = redeemCodeManager_.get();
  if (!m) NoManager("RedeemCodeManager");
  m->Load(Read(kRedeemCodes, m->GetCodesToSave()));
}

void SaveManager::LoadLocaleArea() {
  if (!store().KeyExists(kLocale)) return;
  std::string locale = store().Load<std::string>(kLocale);
  LocaleSaveArea* m = localizationManager_.get();
  if (!m) NoManager("LocalizationManager");
  m->Load(locale);
}

// ---- failed areas kept aside ------------------------------------------------

void SaveManager::KeepFailedAreaAside(SaveAreaId area) {
  size_t i = static_cast<size_t>(area);
  // Taken before the flag is cleared below, as the loop still needs to know whether every key is
  // to be copied.
  const bool whole = failed_[i];
  if (!whole && unreadable_.empty()) return;
  failed_[i] = false;  // once: later writes are the owner's own values
  eng::SaveStore& s = store();
  for (const char* key : KeysOf(area)) {
    // Tests and forgets the key in one step, and runs before the skip so a whole-area failure
    // clears its keys too. If kDiamond alone was unreadable in Currency, kGold erases nothing and
    // is skipped, while kDiamond erases one entry and is copied.
    const bool unreadable = unreadable_.erase(key) > 0;
    if (!whole && !unreadable) continue;
    std::string backup = BackupKeyOf(key);
    try {
      // The raw stored value is copied without being converted to its type, since that conversion
      // is what failed at the load.
      if (CopyRawStoredValue(s, key, backup))
        eng::Log::Warning(std::string("Unreadable save '") + key + "' kept as '" + backup + "'");
    } catch (const std::exception& e) {
      // Logged and not thrown on, so the loop goes on to the area's other keys and the write that
      // follows still happens.
      eng::Log::Error(std::string("Could not keep unreadable save '") + key + "': " + e.what());
    }
  }
}

// ---- per-scene keys ---------------------------------------------------------

void SaveManager::SaveBonesObject(const std::string& sceneName, const std::vector<bool>& statuses) {
  // Each scene has its own key under a shared prefix. This save skips Admit and the throttles and
  // goes to the store at once, whatever the auto-save switch says.
  std::string key = kBonesPrefix + sceneName;
  store().Save(key, statuses);
  eng::Log::Debug("SAVE BOnes: " + key);
}

namespace {
// A per-scene value that can't be read is kept aside and the caller's
// default used, so the next save of it loses nothing.
template <class T>
T LoadOrKeepAside(eng::SaveStore& s, const std::string& key, const T& fallback) {
  if (!s.KeyExists(key)) return fallback;
  try {
    return s.Load<T>(key);
  } catch (const std::exception& e) {
    eng::Log::DebugWarning("LOAD " + key + " FAILED: " + e.what());
    try {
      // The copy is made already at the load, because saves of these keys do not pass through
      // BeforeWrite, where the areas get theirs.
      if (CopyRawStoredValue(s, key, BackupKeyOf(key)))
        eng::Log::Warning("Unreadable save '" + key + "' kept as '" + BackupKeyOf(key) + "'");
    } catch (const std::exception& copyError) {
      eng::Log::Error("Could not keep unreadable save '" + key + "': " + copyError.what());
    }
    return fallback;
  }
}
}  // namespace

std::vector<bool> SaveManager::LoadBonesObject(const std::string& sceneName) {
  // An empty list means nothing saved, an empty list saved or an unreadable value; the caller
  // cannot tell them apart.
  return LoadOrKeepAside(store(), kBonesPrefix + sceneName, std::vector<bool>());
}

void SaveManager::SaveGameObjects(const std::string& saveID, const std::vector<InteractableToSave>& list) {
  store().Save(kGameObjectsPrefix + saveID, list);
}

std::vector<InteractableToSave> SaveManager::LoadGameObjects(const std::string& saveID,
                                                             const std::vector<InteractableToSave>& defaultValue) {
  return LoadOrKeepAside(store(), kGameObjectsPrefix + saveID, defaultValue);
}
