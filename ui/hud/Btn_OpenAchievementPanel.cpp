/*
 * Asks the achievement manager whether a claim is waiting, once at start and again after each
 * completion or claim event. The status an event carries is ignored, so the dot follows the
 * manager's current answer and not a running count.
 */
#include "ui/hud/Btn_OpenAchievementPanel.h"

#include "quests/AchievementClass.h"
#include "quests/AchievementManager.h"

void Btn_OpenAchievementPanel::Reflect(eng::FieldList<Btn_OpenAchievementPanel>& f) {
  f.Inherit<Btn_HighlightedNotification>();
}

void Btn_OpenAchievementPanel::Start() {
  achievementManager = AchievementManager::instance;
  completedSub_ = AchievementClass::OnAchievementCompleted.Subscribe([this](AchievementStatus*) { Recheck(); }, this);
  claimedSub_ = AchievementClass::OnAchievementClaimed.Subscribe([this](AchievementStatus*) { Recheck(); }, this);
  Recheck();
}

// The events are static and their handlers capture this button, so both are removed before it
// goes.
void Btn_OpenAchievementPanel::OnDestroy() {
  AchievementClass::OnAchievementCompleted.Unsubscribe(completedSub_);
  AchievementClass::OnAchievementClaimed.Unsubscribe(claimedSub_);
}

void Btn_OpenAchievementPanel::Recheck() {
  AchievementManager* manager = achievementManager.get();
  // Without a manager the dot goes dark.
  CheckIfAnyRewardNotClaimedYet(manager && manager->IsAnyCompletedQuestNotClaimedYet());
}
