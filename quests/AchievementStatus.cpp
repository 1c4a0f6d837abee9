// Operations of one achievement record. Completion and claims go to every
// record carrying the achievement's id, in both lists of the manager.
#include "core/save/SavedRecords.h"
#include "quests/AchievementClass.h"
#include "quests/AchievementManager.h"

namespace {

// The record handed in is changed first because it may be a copy that neither list holds, and it
// is the only one changed when there is no manager. A record sitting in both lists is visited
// three times, so apply must give the same result when repeated, as setting a flag to true does.
template <class F>
void ForEveryTwin(AchievementStatus& self, F&& apply) {
  apply(self);
  AchievementManager* m = AchievementManager::instance.get();
  if (!m) return;
  for (AchievementStatus* s : m->activeAchievementStatus)
    if (s && s->achivementID == self.achivementID) apply(*s);
  for (auto& s : m->allAchievementStatus)
    if (s->achivementID == self.achivementID) apply(*s);
}

}  // namespace

void AchievementStatus::SetInitialize(const AchievementDataSO* data) {
  achievementData = data;
  achivementID = data ? data->achievementID : std::string();
  isActive = isCompleted = isClaimed = false;
  currentProgress = 0;
  targetProgress = data ? data->amount : 0;
}

void AchievementStatus::SetProgression(int current, int target) {
  currentProgress = current;
  targetProgress = target;
  // With a target of 10, a current of 9 is only stored; 10 reaches Achieved, and once isCompleted
  // is set a later 12 does not.
  if (currentProgress >= targetProgress && !isCompleted) AchievementClass::Achieved(this);
  SaveAchievementArea();
}

void AchievementStatus::Complete() {
  ForEveryTwin(*this, [](AchievementStatus& s) { s.isCompleted = true; });
  SaveAchievementArea();
}

void AchievementStatus::Claim() {
  ForEveryTwin(*this, [](AchievementStatus& s) { s.isClaimed = true; });
  SaveAchievementArea();
}
