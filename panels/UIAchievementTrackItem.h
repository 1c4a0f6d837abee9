#pragma once
// One card of the achievement list; as the quest card, with the progress
// written "3 / 5".
#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIAchievementTrackItem : public eng::Component {
 public:
  AchievementStatus* achievementStatus = nullptr;  // the manager's record
  eng::Handle<eng::Label> textQuestName;
  eng::Handle<eng::Image> imgQuestIcon;
  eng::Handle<eng::GameObject> questNotTakenYet;
  eng::Handle<eng::Label> textProgress;
  eng::Handle<eng::Label> textAmountReward;
  eng::Handle<eng::Image> imgIconReward;
  eng::Handle<eng::GameObject> btnClaim;

  void Set(AchievementStatus* record);
  void ClaimReward();

  static void Reflect(eng::FieldList<UIAchievementTrackItem>& f);
};
