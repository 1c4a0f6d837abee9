#pragma once
// Every saved area goes to and comes back from the save store through this
// persistent manager: one load in a fixed order on its first frame, one save
// operation per area, a save-all in a second fixed order, an auto-save
// switch, throttles on the four areas that change in bursts, claims that
// write their mark with their reward, and what changed written when the
// game is left.
#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"

enum class SaveAreaId {
  Inventory,
  PlayerDino,
  DinoDex,
  PlayerData,
  Currency,
  ExpeditionProgress,
  PlayerProgress,
  PlayerHunger,
  PlayerEnergy,
  BattlePass,
  Quest,
  Farm,
  Shelter,
  Achievement,
  RedeemCode,
  Locale,
  Count
};

// The area's owner as found in the world: a weak handle, and the owner's
// area cast once when it is found (a save reads it sixteen times).
template <class T>
class SaveAreaRef {
 public:
  void Find(eng::World& world) {
    area_ = world.FindObjectOfType<T>(true);
    handle_ = dynamic_cast<eng::Component*>(area_);
  }
  T* get() const { return handle_.get() ? area_ : nullptr; }

 private:
  eng::Handle<eng::Component> handle_;
  T* area_ = nullptr;
};

class SaveManager : public eng::Component {
 public:
  static inline eng::Handle<SaveManager> Instance;

  bool enableAutoSave = true;

  // Throttle state: busy while a window is open, queued when a save came
  // during it.
  bool flagInventorySaving = false;
  bool isAnyInventorySavingQueue = false;
  bool flagSavePlayerDino = false;
  bool isAnyPlayerDinoSavingQueue = false;
  bool flagQuestSaving = false;
  bool anySaveQuestSavingQueue = false;
  bool flagAchievementSaving = false;
  bool anySaveAchievementSavingQueue = false;

  static constexpr float kInventoryWindow = 3.0f;
  static constexpr float kPlayerDinoWindow = 3.0f;
  static constexpr float kQuestWindow = 2.5f;
  static constexpr float kAchievementWindow = 3.0f;

  eng::Event<> OnSaveAll;
  eng::Event<> OnLoadCompleted;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- per-area saves ------------------------------------------------------
  void SaveInventory(bool isAutoSave);
  void SavePlayerDino(bool isAutoSave);
  void SaveDinoDexStatus(bool isAutoSave);
  void SavePlayerData(bool isAutoSave);
  void SaveCurrency(bool isAutoSave);
  void SaveExpeditionProgress(bool isAutoSave);
  void SavePlayerProgress(bool isAutoSave);
  void SavePlayerHunger();
  void SavePlayerEnergy(bool isAutoSave);
  void SaveBattlePassManager(bool isAutoSave);
  void SaveQuest(bool isAutoSave);
  void SaveFarms(bool isAutoSave);
  void SaveShelters(bool isAutoSave);
  void SaveAchievement(bool isAutoSave);
  // A claim's mark goes to the store at once, past the throttle window, so
  // quitting right after a claim can never let it be claimed again.
  void SaveQuestNow(bool isAutoSave);
  void SaveAchievementNow(bool isAutoSave);
  void SaveRedeemCodeStatus();
  void SaveLocale();

  // Writes the area's current values at once, past the auto-save switch and
  // any open throttle window: a paid purchase and its goods must reach the
  // store together. A queued throttled write still happens later.
  void WriteAreaNow(SaveAreaId area);

  // A claim (a pen's gold, a quest's prize, a redeem code...) is one save of
  // its mark and its reward: while a claim is open, every save asked for is
  // written at once, past the auto-save switch and any throttle window (and
  // opens none), and when the last open claim closes the `marks` areas,
  // changed without asking, are written too; all in the same frame's write.
  // Open one through ClaimSave.
  void BeginClaim(std::initializer_list<SaveAreaId> marks = {});
  void EndClaim();

  // A value of the area changed without asking for a save (a pen's gold
  // growing each second): quitting or going to the background writes it.
  void MarkChanged(SaveAreaId area);

  // Save-all: raises OnSaveAll unless silent, then writes every area.
  void Save(bool silentSave);

  // Also called by the farm and pen managers when the player comes home.
  void LoadFarms();
  void LoadShelters();

  // Per-scene bone flags and claimed scene objects.
  void SaveBonesObject(const std::string& sceneName, const std::vector<bool>& statuses);
  std::vector<bool> LoadBonesObject(const std::string& sceneName);
  void SaveGameObjects(const std::string& saveID, const std::vector<InteractableToSave>& list);
  std::vector<InteractableToSave> LoadGameObjects(const std::string& saveID,
                                                  const std::vector<InteractableToSave>& defaultValue);

  // Quitting or going to the background: every area whose values changed
  // since its last write (asked to save while the switch was off or its
  // window open, or marked changed) is written now, and the store reaches
  // the disk. Areas that did not change are not written again.
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  void WriteChangedAndFlush();

  // The whole load, in order (run on the first frame).
  void LoadAll();
  // The whole load has run (owners that act on saved state wait for it).
  bool HasLoaded() const { return hasLoaded_; }
  // Areas whose load failed in this run, wholly or in one of their keys
  // (what could not be read is kept aside before the first write replaces it).
  bool LoadFailed(SaveAreaId area) const;

  // The toast that tells the player, once a run, that the save file can't
  // be written and this game's progress stays in memory.
  static constexpr const char* kCannotSaveTable = "Save";
  static constexpr const char* kCannotSaveKey = "warning_progress_not_saved";
  static constexpr const char* kCannotSaveFallback =
      "Progress can't be saved: the device's storage is full or read-only.";

  static void Reflect(eng::FieldList<SaveManager>& f);

 private:
  struct Throttle {
    bool SaveManager::*busy;
    bool SaveManager::*queued;
    float window;
    void (SaveManager::*write)();
    void (SaveManager::*save)(bool);
  };
  static const Throttle& ThrottleOf(SaveAreaId area);
  static bool IsThrottled(SaveAreaId area);
  // Every save operation with a flag asks here first: notes the area as
  // changed and says whether to write now (always, inside a claim).
  bool Admit(SaveAreaId area, bool isAutoSave);
  // Every write of an area starts here.
  void BeforeWrite(SaveAreaId area);
  void ThrottledSave(SaveAreaId area, bool isAutoSave);
  eng::Routine ThrottleWindow(SaveAreaId area, bool isAutoSave);

  eng::SaveStore& store();
  void CacheManagers();
  template <class F>
  void Guarded(SaveAreaId area, const char* name, F&& step);
  // Keeps the unreadable keys of an area (every key, when its owner's load
  // failed) aside, once, before the area is written.
  void KeepFailedAreaAside(SaveAreaId area);
  // Queues the cannot-save toast in the first playable scene of the run.
  void TellIfProgressCannotBeSaved();
  template <class T>
  T Read(const char* key, T current);

  void LoadInventoryArea();
  void LoadPlayerDinoArea();
  void LoadDinoDexArea();
  void LoadPlayerDataArea();
  void LoadCurrencyArea();
  void LoadExpeditionArea();
  void LoadPlayerProgressArea();
  void LoadPlayerHungerArea();
  void LoadPlayerEnergyArea();
  void LoadBattlePassArea();
  void LoadQuestArea();
  void LoadAchievementArea();
  void LoadRedeemCodeArea();
  void LoadLocaleArea();

  void WriteInventory();
  void WritePlayerDino();
  void WriteQuest();
  void WriteAchievement();
  template <class V>
  void WriteAchievementValues(const V& v);

  SaveAreaRef<InventorySaveArea> inventoryManager_;
  SaveAreaRef<PlayerDinoSaveArea> playerDinoManager_;
  SaveAreaRef<DinoDexSaveArea> dinoDexManager_;
  SaveAreaRef<PlayerDataSaveArea> playerDataManager_;
  SaveAreaRef<CurrencySaveArea> currencyManager_;
  SaveAreaRef<ExpeditionProgressSaveArea> expeditionProgressManager_;
  SaveAreaRef<PlayerProgressSaveArea> playerProgressionManager_;
  SaveAreaRef<PlayerEnergySaveArea> playerEnergyManager_;
  SaveAreaRef<BattlePassSaveArea> battlePassManager_;
  SaveAreaRef<QuestSaveArea> questManager_;
  SaveAreaRef<AchievementSaveArea> achievementManager_;
  SaveAreaRef<ShelterSaveArea> shelterEntityManager_;
  SaveAreaRef<RedeemCodeSaveArea> redeemCodeManager_;
  SaveAreaRef<LocaleSaveArea> localizationManager_;
  SaveAreaRef<PlayerHungerSaveArea> playerHungerManager_;

  std::array<bool, static_cast<size_t>(SaveAreaId::Count)> failed_{};
  std::array<bool, static_cast<size_t>(SaveAreaId::Count)> changed_{};     // since its last write
  std::array<bool, static_cast<size_t>(SaveAreaId::Count)> claimMarks_{};  // to write when the claim closes
  int claimDepth_ = 0;
  bool hasLoaded_ = false;
  std::set<std::string, std::less<>> unreadable_;  // keys, until kept aside
  const char* loadingArea_ = "";
  bool cannotSave_ = false;          // found at the load; told once
  eng::SaveStore* store_ = nullptr;  // the world's, found once
  eng::Subscription sceneSub_ = 0;
  eng::Subscription pauseSub_ = 0;
  eng::Subscription quitSub_ = 0;
};
