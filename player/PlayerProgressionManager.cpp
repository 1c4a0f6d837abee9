/*
 * Turns completed quests, kills and captures into experience and spends it on levels. Each gain
 * goes through AddExp, which repeats LevelUpOnce until the experience is below the requirement,
 * then invokes OnExpAdded and saves once for the whole gain. Loading restores the three values and
 * repairs only a requirement that is not positive.
 */
#include "player/PlayerProgressionManager.h"

#include <algorithm>
#include <cmath>

#include "core/save/SaveManager.h"
#include "creatures/Expedition.h"
#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"
#include "quests/AchievementClass.h"
#include "quests/QuestClass.h"

void PlayerProgressionManager::Reflect(eng::FieldList<PlayerProgressionManager>& f) {
  f.Field("baseExp", &PlayerProgressionManager::baseExp)
      .Field("expExponent", &PlayerProgressionManager::expExponent)
      .Field("playerLevel", &PlayerProgressionManager::playerLevel)
      .Field("playerCurrentExp", &PlayerProgressionManager::playerCurrentExp)
      .Field("playerMaxExp", &PlayerProgressionManager::playerMaxExp);
}

void PlayerProgressionManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void PlayerProgressionManager::Start() {
  // A copy that did not become the singleton stays unsubscribed, so one event is not counted by
  // two managers.
  if (instance.get() != this) return;
  QuestClass::OnQuestCompleted.Subscribe(
      [this](const QuestDataSO* quest) {
        if (quest) AddExp(quest->expEarnedWhenCompleted);
      },
      this);
  Expedition::OnDinoKilled.Subscribe([this](const DinoDataSO*) { AddExp(kExpPerKill); }, this);
  Expedition::OnDinoCaptured.Subscribe([this](const DinoDataSO*) { AddExp(kExpPerCapture); }, this);
}

void PlayerProgressionManager::OnDestroy() {
  QuestClass::OnQuestCompleted.UnsubscribeOwner(this);
  Expedition::OnDinoKilled.UnsubscribeOwner(this);
  Expedition::OnDinoCaptured.UnsubscribeOwner(this);
}

// Base times level to the power of the exponent: base 100, exponent 2 and level 3 need 900. The
// result is at least 1, which is what lets the level-up loops end.
int PlayerProgressionManager::CalculateExpForLevel(int level) const {
  float need = static_cast<float>(baseExp) * std::pow(static_cast<float>(level), expExponent);
  if (!(need >= 1.0f)) return 1;  // also catches NaN from a level below 0
  // This is the largest float below the int limit; anything higher would not fit an int when
  // rounded.
  if (need >= 2147483520.0f) return 2147483647;
  return std::max(1, eng::Mathf::RoundToInt(need));
}

void PlayerProgressionManager::LevelUpOnce() {
  // Both are copied before listeners run, and the leftover comes from the copies: 250 with 100
  // needed carries 150 into the next level. OnLevelUp listeners see the new level but still the
  // old experience and requirement.
  int current = playerCurrentExp;
  int needed = playerMaxExp;
  playerLevel += 1;
  OnLevelUp.Invoke();
  CurrencyClass::IncreasePlayerPoinLevelUP(1);
  AchievementClass::OnPlayerLevelUp(playerLevel);
  playerCurrentExp = current - needed;
  playerMaxExp = CalculateExpForLevel(playerLevel);
}

void PlayerProgressionManager::AddExp(int amount) {
  playerCurrentExp = CurrencyManager::SaturatingAdd(playerCurrentExp, amount);
  if (playerMaxExp <= 0) playerMaxExp = CalculateExpForLevel(playerLevel);
  while (playerCurrentExp >= playerMaxExp) LevelUpOnce();
  OnExpAdded.Invoke();
  if (SaveManager* save = SaveManager::Instance.get()) save->SavePlayerProgress(true);
}

// Levels up from experience already held, without invoking OnExpAdded or saving. Load does not
// level up, so loaded experience above the requirement waits for this or the next AddExp.
void PlayerProgressionManager::CheckExpExceedLevel() {
  if (playerMaxExp <= 0) playerMaxExp = CalculateExpForLevel(playerLevel);
  while (playerCurrentExp >= playerMaxExp) LevelUpOnce();
}

void PlayerProgressionManager::Load(int level, int currenExp, int maxExp) {
  playerLevel = level;
  playerCurrentExp = currenExp;
  playerMaxExp = maxExp;
  // A save that lost its requirement would make every gain loop forever.
  if (playerMaxExp <= 0) {
    eng::Log::Warning("LOADED MAX EXP " + std::to_string(maxExp) + " IS NOT VALID, RECOMPUTED FROM LEVEL " +
                      std::to_string(level));
    playerMaxExp = CalculateExpForLevel(playerLevel);
  }
  OnExpAdded.Invoke();
}
