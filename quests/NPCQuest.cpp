/*
 * Decides which quest of its list the NPC stands for and shows the marker by that quest's
 * readiness. CheckQuestReady picks the quest anew each time and then asks whether it is ready. It
 * runs when any quest is taken or completed and, if so configured, twice after Start. OnDestroy
 * has to remove the subscriptions, as the static events outlive the NPC.
 */
#include "quests/NPCQuest.h"

#include "core/notifications/NotificationManager.h"
#include "quests/NPCDialog.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"

void NPCQuest::Reflect(eng::FieldList<NPCQuest>& f) {
  f.Field("autoCheckQuestOnStart", &NPCQuest::autoCheckQuestOnStart)
      .Field("questReadyNotificationObject", &NPCQuest::questReadyNotificationObject)
      .Field("quest", &NPCQuest::quest)
      .Callable("CheckQuestReady", &NPCQuest::CheckQuestReady);
}

void NPCQuest::Awake() { npcDialog = GetComponent<NPCDialog>(); }

void NPCQuest::Start() {
  questManager = QuestManager::instance.get();
  QuestClass::OnQuestTaken.Subscribe([this](const QuestDataSO*) { CheckQuestReady(); }, this);
  QuestClass::OnQuestCompleted.Subscribe([this](const QuestDataSO*) { CheckQuestReady(); }, this);
  if (autoCheckQuestOnStart) StartCoroutine(CheckLater());
}

eng::Routine NPCQuest::CheckLater() {
  // The waits add up, so the checks come about 1 s and 3 s after Start.
  co_await eng::WaitForSeconds{1};
  CheckQuestReady();
  co_await eng::WaitForSeconds{2};
  CheckQuestReady();
}

void NPCQuest::OnDestroy() {
  QuestClass::OnQuestTaken.UnsubscribeOwner(this);
  QuestClass::OnQuestCompleted.UnsubscribeOwner(this);
}

void NPCQuest::InitializeQuest() {
  activeQuest = nullptr;
  // List order decides: in a list A, B, C with B and C active, B is taken. With none active A
  // stands in, and an empty list leaves null, which hides the marker.
  for (const auto& q : quest)
    if (q && QuestClass::IsQuestActive(q.get())) {
      activeQuest = q.get();
      return;
    }
  if (!quest.empty()) activeQuest = quest.front().get();
}

void NPCQuest::CheckQuestReady() {
  InitializeQuest();
  bool ready = activeQuest && QuestClass::IsQuestReadyToProgress(activeQuest);
  if (eng::GameObject* marker = questReadyNotificationObject.get()) marker->SetActive(ready);
  if (ready)
    if (QuestManager* m = QuestManager::instance.get()) m->SetTransformQuest(gameObject(), activeQuest->questType);
}

void NPCQuest::ReInitializeNewQuest(const QuestDataSO* newQuest) {
  // The new quest only has to be in the list; which quest is shown is still chosen by
  // InitializeQuest.
  for (const auto& q : quest)
    if (q.get() == newQuest) return CheckQuestReady();
  if (NotificationManager* n = NotificationManager::instance.get())
    n->AddWarningToQueue("Di NPC belum di index: " + (newQuest ? newQuest->GetQuestName() : std::string()));
}
