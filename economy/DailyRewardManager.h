#pragma once
// The scene's daily-reward list: one entry per day number, with missed and
// taken marks, and today's day number counted from the first game. The
// list grants nothing and is not saved; the daily-reward panel shows it.
#include <optional>
#include <string>
#include <vector>

#include "core/time/WebDateTime.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Runtime.h"

class DailyRewardDataSO : public eng::Asset {
 public:
  std::string RewardName;
  std::string RewardIcon;

  static void Reflect(eng::FieldList<DailyRewardDataSO>& f) {
    f.Field("RewardName", &DailyRewardDataSO::RewardName).Field("RewardIcon", &DailyRewardDataSO::RewardIcon);
  }
};

struct RewardStatus {
  eng::AssetRef<DailyRewardDataSO> DailyRewardData;
  int Day = 0;
  bool IsMissed = false;
  bool IsAlreadyTaken = false;

  static void Reflect(eng::FieldList<RewardStatus>& f) {
    f.Field("DailyRewardData", &RewardStatus::DailyRewardData)
        .Field("Day", &RewardStatus::Day)
        .Field("IsMissed", &RewardStatus::IsMissed)
        .Field("IsAlreadyTaken", &RewardStatus::IsAlreadyTaken);
  }
};

class DailyRewardManager : public eng::Component {
 public:
  static inline eng::Handle<DailyRewardManager> Instance;

  std::vector<RewardStatus> Rewards;
  int _currentDay = 0;
  int CurrentDay() const { return _currentDay; }

  // Whole days from the first game to now, plus one; nothing when either
  // time is missing or the first game lies after now.
  static std::optional<int> DayBetween(const std::optional<WebDateTime>& firstGame,
                                       const std::optional<WebDateTime>& now);
  // The list's entry for a day, or null when the list has none.
  RewardStatus* EntryOfDay(int day);

  // Counts today's day from the time service and opens the panel. A day
  // that cannot be counted, or that the list has no entry for, is refused:
  // the current day stays as it was and no panel opens.
  void DebugDailyReward();
  // Marks today's entry taken; false when the entry is not today's, was
  // taken already or today is not a day of the list.
  bool TakeReward(RewardStatus& entry);

  void Awake() override;
  static void Reflect(eng::FieldList<DailyRewardManager>& f);
};
