#pragma once
// The static front of the achievements: gameplay reports what counts
// towards them here. Each report forwards to the achievement engine found
// in the current world; with none it goes nowhere.
#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "economy/Cost.h"
#include "engine/runtime/Runtime.h"

// What the hub needs of the achievement engine; the achievement manager implements it.
class AchievementHubTarget {
 public:
  virtual ~AchievementHubTarget() = default;
  virtual void OnCurrencyEarn(Cost cost) = 0;
  virtual void OnItemCollected(const ItemData* item, int amount) = 0;
  virtual void OnDinoKilled(const DinoDataSO* dinoData) = 0;
  virtual void OnDinoCaptrued(const DinoDataSO* dinoData) = 0;
  // Each level-up makes the engine measure its level goals again.
  virtual void OnPlayerLevelUp(int level) = 0;
  virtual void OnSlingshotLevelUp(int level) = 0;
  virtual void OnLassoLevelUp(int level) = 0;
};

class AchievementClass {
 public:
  static void OnCurrencyEarn(Cost cost);
  static void OnItemCollected(const ItemData* item, int amount);
  static void OnDinoKilled(const DinoDataSO* dinoData);
  static void OnDinoCaptrued(const DinoDataSO* dinoData);
  static void OnPlayerLevelUp(int level);
  static void OnSlingshotLevelUp(int level);
  static void OnLassoLevelUp(int level);

 private:
  static AchievementHubTarget* Target();
};
