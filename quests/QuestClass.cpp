#include "quests/QuestClass.h"

QuestHubTarget* QuestClass::Target() {
  eng::World* world = eng::World::TryCurrent();
  return world ? world->FindObjectOfType<QuestHubTarget>(true) : nullptr;
}

void QuestClass::AnyDinoKilled(const DinoDataSO* dinoData) {
  if (QuestHubTarget* t = Target()) t->OnDinoKilled(dinoData);
}

void QuestClass::AnyDinoCaptured(const DinoDataSO* dinoData) {
  if (QuestHubTarget* t = Target()) t->OnDinoCaptured(dinoData);
}

void QuestClass::ManualCompleteQuest(const QuestDataSO* questData) {
  if (QuestHubTarget* t = Target()) t->ManualSetCompleteQuest(questData);
}

bool QuestClass::IsQuestAlreadyCompleted(const QuestDataSO* questData) {
  if (!questData) return false;
  QuestHubTarget* t = Target();
  return t && t->IsQuestCompleted(questData);
}

bool QuestClass::IsQuestAlreadyCompleted(const std::vector<eng::AssetRef<QuestDataSO>>& quests) {
  for (const auto& q : quests)
    if (!IsQuestAlreadyCompleted(q.get())) return false;
  return true;
}

bool QuestClass::IsQuestActive(const QuestDataSO* questData) {
  if (!questData) return false;
  QuestHubTarget* t = Target();
  return t && t->IsQuestActive(questData);
}
