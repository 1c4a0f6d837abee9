// Operations of one quest record. Completion and claims go to every record
// carrying the quest's id, in both lists of the manager.
#include "core/save/SavedRecords.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"

namespace {

// Applies a change to this record, then to each record with the same ID in both lists. One record
// is often reached several times, since the active list points into the full one, so the change
// must give the same result when repeated: setting a flag is fine, adding one is not.
template <class F>
void ForEveryTwin(QuestStatus& self, F&& apply) {
  apply(self);
  QuestManager* m = QuestManager::instance.get();
  if (!m) return;
  for (QuestStatus* s : m->activeQuests)
    if (s && s->questID == self.questID) apply(*s);
  for (auto& s : m->allQuest)
    if (s->questID == self.questID) apply(*s);
}

}  // namespace

void QuestStatus::SetInitialize(const QuestDataSO* data) {
  questData = data;
  questID = data ? data->questID : std::string();
  isCompleted = false;
  targetProgress = data ? data->GetAmountTarget() : 0;
  // The forced target replaces the one counted from the quest data, so this line has to come
  // second.
  if (data && data->forceToShowProgression) targetProgress = data->targetToProgress;
}

void QuestStatus::IncreaseProgression() {
  currentProgress += 1;
  // With a target of 3 the third call completes the quest. Later calls still raise the count, but
  // the flag keeps completion from running again.
  if (currentProgress >= targetProgress && !isCompleted) QuestClass::CompleteQuest(this);
  SaveQuestArea();
}

void QuestStatus::SetProgression(int current, int target) {
  currentProgress = current;
  targetProgress = target;
  // Reaching the target is enough, so a current and target of 0 complete the quest at once.
  if (currentProgress >= targetProgress && !isCompleted) QuestClass::CompleteQuest(this);
  SaveQuestArea();
}

void QuestStatus::CompleteQuest() {
  ForEveryTwin(*this, [](QuestStatus& s) { s.isCompleted = true; });
  SaveQuestArea();
}

void QuestStatus::ClaimReward() {
  ForEveryTwin(*this, [](QuestStatus& s) { s.isClaimed = true; });
  SaveQuestArea();
}

void QuestStatus::DebugCompletedQuest() {
  currentProgress = targetProgress;
  QuestClass::CompleteQuest(this);
}
