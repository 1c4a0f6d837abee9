#pragma once
// The static front of the achievements: gameplay reports what counts
// towards them here, and the hub completes and claims records with its
// events. Facts go to the achievement manager (or, where a test stands one
// in, to whatever engine the world holds); with none they go nowhere.
#include <vector>

#include "core/data/AchievementDataSO.h"
#include "core/data/Cost.h"
#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"

// What the hub needs of the achievement engine; the achievement manager implements it.
class AchievementHubTarget {
 public:
  virtual ~AchievementHubTarget() = default;
  virtual void OnCurrencyEarn(Cost cost) = 0;
  virtual void OnItemCollected(const ItemData* item, int amount) = 0;
  virtual void OnDinoKilled(const DinoDataSO* dinoData) = 0;
  virtual void OnDinoCaptrued(const DinoDataSO* dinoData) = 0;
  virtual void OnDinoBuy(const DinoDataSO* /*dinoData*/) {}
  virtual void OnDinoButch(const DinoDataSO* /*dinoData*/) {}
  // Each level-up makes the engine measure its level goals again.
  virtual void OnPlayerLevelUp(int level) = 0;
  virtual void OnSlingshotLevelUp(int level) = 0;
  virtual void OnLassoLevelUp(int level) = 0;
};

class AchievementClass {
 public:
  static inline eng::Event<AchievementStatus*> OnAchievementCompleted;
  static inline eng::Event<AchievementStatus*> OnAchievementClaimed;

  static void OnCurrencyEarn(Cost cost);
  static void OnItemCollected(const ItemData* item, int amount);
  static void OnDinoKilled(const DinoDataSO* dinoData);
  static void OnDinoCaptrued(const DinoDataSO* dinoData);
  static void OnDinoBuy(const DinoDataSO* dinoData);
  static void OnDinoButch(const DinoDataSO* dinoData);
  static void OnPlayerLevelUp(int level);
  static void OnSlingshotLevelUp(int level);
  static void OnLassoLevelUp(int level);

  // True for an empty list; else true only when every achievement is held and completed.
  static bool IsAchievementAlreadyAchieved(const std::vector<eng::AssetRef<AchievementDataSO>>& achievements);
  // Completes the record and its twins, then announces it.
  static void Achieved(AchievementStatus* status);
  // The claim is recorded (and written) first, then the reward is granted,
  // so a quit in between can never let the reward be claimed twice.
  static void Claimed(AchievementStatus* status);

 private:
  static AchievementHubTarget* Target();
};
