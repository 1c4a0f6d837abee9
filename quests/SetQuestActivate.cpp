/*
 * Makes sure a quest is active when the component starts or the scene calls Set. A quest already
 * in the active list is only marked active again; otherwise the quest manager is asked to take it,
 * and the scene event fires if it did.
 */
#include "quests/SetQuestActivate.h"

#include "quests/QuestManager.h"

void SetQuestActivate::Reflect(eng::FieldList<SetQuestActivate>& f) {
  f.Field("questToActivate", &SetQuestActivate::questToActivate)
      .Field("OnActivated", &SetQuestActivate::OnActivated)
      .Callable("Set", &SetQuestActivate::Set);
}

void SetQuestActivate::Set() {
  QuestManager* m = QuestManager::instance.get();
  const QuestDataSO* quest = questToActivate.get();
  if (!m || !quest) return;
  bool alreadyActive = false;
  for (QuestStatus* s : m->activeQuests)
    if (s->questData.get() == quest) {
      s->isActive = true;
      alreadyActive = true;
    }
  // Leaving here keeps OnActivated from firing again for a quest taken earlier.
  if (alreadyActive) return;
  // Taken quietly: no "New Quest" toast comes from a scene opening.
  bool taken = false;
  for (const auto& s : m->allQuest)
    if (s->questData.get() == quest) m->AutoTakeQuest(quest, taken);
  if (taken) OnActivated.Invoke();
}
