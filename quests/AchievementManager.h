#pragma once
// Long-running goals measured from cumulative counters and live levels:
// six totals, a counter record per species and per item, and a status
// record per achievement. Achievements whose prerequisites are completed
// become active; every counted fact re-measures the active ones.
//
// As with quests, the active list points at the records of the full list,
// so a completion or claim is never seen by one list and missed by the other.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"
#include "quests/AchievementClass.h"

class PlayerDataManager;
class PlayerProgressionManager;

class AchievementManager : public eng::Component, public AchievementSaveArea, public AchievementHubTarget {
 public:
  static inline eng::Handle<AchievementManager> instance;

  eng::Handle<PlayerProgressionManager> playerProgressionManager;
  eng::Handle<PlayerDataManager> playerDataManager;
  // The unlocked pen and farm counts, read live from the ranch.
  static inline std::function<int()> unlockedShelterAmount;
  static inline std::function<int()> unlockedFarmAmount;

  std::string iconUnlockKandang;
  std::string iconUnlockFarm;
  std::string iconBuyDinoTotal;
  std::string iconEarnGoldTotal;
  std::string iconEarnDiamondTotal;
  std::string iconButchTotal;

  int dinoBuyTotal = 0;
  int earnGoldTotal = 0;
  int earnDiamondTotal = 0;
  int butchDinoTotal = 0;
  int allDinoKilled = 0;
  int allDinoCaptured = 0;
  std::vector<DinoAchievementStatus> specificDinoStatus;
  std::vector<ItemAchievementStatus> specificItemStatus;
  std::vector<std::unique_ptr<AchievementStatus>> allAchievementStatus;
  std::vector<AchievementStatus*> activeAchievementStatus;

  // ---- counted facts ------------------------------------------------------------
  void AddDinoKilled(const DinoDataSO* dino, int amount);
  void AddDinoCaptured(const DinoDataSO* dino, int amount);
  void AddDinoBuy(const DinoDataSO* dino, int amount);
  void AddDinoButch(const DinoDataSO* dino, int amount);
  void AddItemCollected(const ItemData* item, int amount);
  void AddCurrencyEarn(Cost cost);
  void AddGoldEarn(int amount);
  void AddDiamondEarn(int amount);
  void PlayerLevelUp(int) { UpdateAllAchievementProgress(); }
  void SlingshotLevelUp(int) { UpdateAllAchievementProgress(); }
  void LassoLevelUp(int) { UpdateAllAchievementProgress(); }

  // ---- the hub's facts ------------------------------------------------------------
  void OnCurrencyEarn(Cost cost) override { AddCurrencyEarn(cost); }
  void OnItemCollected(const ItemData* item, int amount) override { AddItemCollected(item, amount); }
  void OnDinoKilled(const DinoDataSO* d) override { AddDinoKilled(d, 1); }
  void OnDinoCaptrued(const DinoDataSO* d) override { AddDinoCaptured(d, 1); }
  void OnDinoBuy(const DinoDataSO* d) override { AddDinoBuy(d, 1); }
  void OnDinoButch(const DinoDataSO* d) override { AddDinoButch(d, 1); }
  void OnPlayerLevelUp(int level) override { PlayerLevelUp(level); }
  void OnSlingshotLevelUp(int level) override { SlingshotLevelUp(level); }
  void OnLassoLevelUp(int level) override { LassoLevelUp(level); }

  // ---- lookups ----------------------------------------------------------------------
  // The species' or item's counter record; a missing one is a zeroed record
  // that is not kept.
  DinoAchievementStatus GetDinoAchievementStatus(const DinoDataSO* dino) const;
  ItemAchievementStatus GetItemAchievementStatus(const ItemData* item) const;
  AchievementStatus* GetAchievementStatus(const AchievementDataSO* data) const;
  std::vector<AchievementStatus*> GetAllNotTakenAchievementStatus() const;
  std::vector<AchievementStatus*>& GetActiveAchievement() { return activeAchievementStatus; }
  bool IsAnyCompletedQuestNotClaimedYet() const;

  void AutoAddActiveAchievement();
  void UpdateAllAchievementProgress();
  void ClaimAchievement(AchievementStatus* status);
  // The value that the record's goal has reached now.
  int MeasureGoal(const AchievementDataSO* data) const;

  // ---- save area ----------------------------------------------------------------------
  AchievementValues GetAchievementsToSave() const override;
  std::optional<AchievementViews> AchievementsInPlace() const override {
    return AchievementViews{dinoBuyTotal,
                            earnGoldTotal,
                            earnDiamondTotal,
                            butchDinoTotal,
                            allDinoKilled,
                            allDinoCaptured,
                            eng::RecordsView<DinoAchievementStatus>(specificDinoStatus),
                            eng::RecordsView<ItemAchievementStatus>(specificItemStatus),
                            eng::RecordsView<AchievementStatus>(allAchievementStatus),
                            eng::RecordsView<AchievementStatus>(activeAchievementStatus)};
  }
  void Load(int dinoBuyTotal, int earnGoldTotal, int earnDiamondTotal, int butchDinoTotal, int allDinoKill,
            int allDinoCapture, std::vector<DinoAchievementStatus> loadedSpecificDinoStatuses,
            std::vector<ItemAchievementStatus> loadedSpecificItemStatus, std::vector<AchievementStatus> allStatus,
            std::vector<AchievementStatus> activeStatus) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<AchievementManager>& f);

 private:
  DinoAchievementStatus* DinoCounter(const DinoDataSO* dino);
  ItemAchievementStatus* ItemCounter(const ItemData* item);
  AchievementStatus* FindRecord(const std::string& id) const;
  eng::Routine MeasureAfterLoad();
  bool subscribed_ = false;
};

// The achievement engine's automatic save of its area, and the immediate one.
void SaveAchievementArea();
void WriteAchievementAreaNow();
