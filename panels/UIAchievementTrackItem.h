#pragma once
// One card of the achievement list; as the quest card, with the progress
// written "3 / 5".
#include "core/save/SavedRecords.h"
#include "panels/UITrackItem.h"

class UIAchievementTrackItem : public UITrackItem {
 public:
  AchievementStatus* achievementStatus = nullptr;  // the manager's record

  void Set(AchievementStatus* record);
  void ClaimReward();

  static void Reflect(eng::FieldList<UIAchievementTrackItem>& f);
};
