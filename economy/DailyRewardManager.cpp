/*
 * Works out today's day number from the first game time and the current time, and lets only that
 * day's entry be marked taken. DebugDailyReward must have set _currentDay before TakeReward can
 * accept an entry of a counted day, as counted days start at 1 and _currentDay starts at its
 * authored value, 0 by default.
 */
#include "economy/DailyRewardManager.h"

#include "core/hub/PanelHub.h"
#include "core/time/TimeManager.h"
#include "engine/runtime/Singleton.h"

void DailyRewardManager::Reflect(eng::FieldList<DailyRewardManager>& f) {
  f.Field("Rewards", &DailyRewardManager::Rewards)
      .Field("_currentDay", &DailyRewardManager::_currentDay)
      .Callable("DebugDailyReward", &DailyRewardManager::DebugDailyReward);
}

void DailyRewardManager::Awake() { eng::ClaimSceneSingleton(this, Instance); }

std::optional<int> DailyRewardManager::DayBetween(const std::optional<WebDateTime>& firstGame,
                                                  const std::optional<WebDateTime>& now) {
  if (!firstGame || !now) return std::nullopt;
  const std::int64_t seconds = WholeSecondsBetween(*firstGame, *now);
  if (seconds < 0) return std::nullopt;
  // Days are 24-hour spans from the first game, not calendar dates: 86399 seconds is still day 1,
  // 86400 is day 2.
  const std::int64_t days = seconds / 86400 + 1;
  // Bounds the count before it is narrowed to int.
  if (days > 1000000) return std::nullopt;
  return static_cast<int>(days);
}

// The first match wins if a day is listed twice. The pointer goes into Rewards and is invalid once
// that vector reallocates.
RewardStatus* DailyRewardManager::EntryOfDay(int day) {
  for (auto& r : Rewards)
    if (r.Day == day) return &r;
  return nullptr;
}

void DailyRewardManager::DebugDailyReward() {
  TimeManager* time = TimeManager::Instance.get();
  std::optional<int> day = time ? DayBetween(time->PlayerFirstGameTime(), time->CurrentTime()) : std::nullopt;
  if (!day) return eng::Log::DebugWarning("DAILY REWARD REFUSED: THE DAY CAN'T BE COUNTED WITHOUT A READABLE TIME");
  if (!EntryOfDay(*day))
    return eng::Log::DebugWarning("DAILY REWARD REFUSED: DAY " + std::to_string(*day) + " IS NOT ON THE LIST");
  _currentDay = *day;
  if (PanelHub* hub = PanelHub::Current()) hub->OpenDailyReward();
  eng::Log::Debug(std::to_string(_currentDay));
}

bool DailyRewardManager::TakeReward(RewardStatus& entry) {
  // The list lookup also refuses an entry from outside when today is not a listed day, such as a
  // default entry with Day 0 before any day was counted.
  if (entry.Day != _currentDay || !EntryOfDay(_currentDay) || entry.IsAlreadyTaken) return false;
  entry.IsAlreadyTaken = true;
  eng::Log::Debug("Get Reward");
  return true;
}
