/*
 * Passes gameplay facts and quest questions on to the quest engine, and turns changes to a quest's
 * state into events. Calls that need only the hub interface go through Target(); those that need a
 * quest record or take a quest use QuestManager::instance directly. In each changing call the
 * record is updated before its event is invoked, so a listener that looks the quest up finds the
 * new state. The manager listens to the completed event itself, which is how finishing one quest
 * leads to taking the next.
 */
#include "quests/QuestClass.h"

#include "core/hub/PanelHub.h"
#include "core/save/ClaimSave.h"
#include "economy/RewardClass.h"
#include "quests/QuestManager.h"

QuestHubTarget* QuestClass::Target() {
  // The registered manager wins; the world is searched only when there is none, and without a
  // current world the answer is null.
  if (QuestManager* m = QuestManager::instance.get()) return m;
  eng::World* world = eng::World::TryCurrent();
  return world ? world->FindObjectOfType<QuestHubTarget>(true) : nullptr;
}

void QuestClass::AnyDinoKilled(const DinoDataSO* dinoData) {
  if (QuestHubTarget* t = Target()) t->OnDinoKilled(dinoData);
}

void QuestClass::AnyDinoCaptured(const DinoDataSO* dinoData) {
  if (QuestHubTarget* t = Target()) t->OnDinoCaptured(dinoData);
}

void QuestClass::AnyDialogStart(const NPCDataSO* npc) {
  if (QuestHubTarget* t = Target()) t->OnDialogStart(npc);
}

void QuestClass::AnyDialogFinished(const NPCDataSO* npc) {
  if (QuestHubTarget* t = Target()) t->OnDialogFinished(npc);
}

void QuestClass::ManualCompleteQuest(const QuestDataSO* questData) {
  if (QuestHubTarget* t = Target()) t->ManualSetCompleteQuest(questData);
}

void QuestClass::AutoTakeQuest(const QuestDataSO* data) {
  QuestManager* m = QuestManager::instance.get();
  if (!data || !m) return;
  bool taken = false;
  m->AutoTakeQuest(data, taken);
  // The manager clears the flag before its checks, so an unknown quest or an open prerequisite
  // raises no event.
  if (taken) OnQuestTaken.Invoke(data);
}

void QuestClass::ProgressingOnStartDialogQuest(QuestStatus* questStatus) {
  if (!questStatus) return;
  questStatus->SetProgressingStartDialog();
  OnQuestProgressingOnStartDialog.Invoke(questStatus->questData.get());
}

void QuestClass::CompleteQuest(QuestStatus* questStatus) {
  if (!questStatus) return;
  questStatus->CompleteQuest();
  const QuestDataSO* data = questStatus->questData.get();
  OnQuestCompleted.Invoke(data);
  // A record without a definition has still been completed and announced, with null; only the
  // panel step needs the definition.
  if (!data || data->panelToCloseOnCompleted == PANEL_TO_CLOSE::NONE) return;
  if (PanelHub* canvas = PanelHub::Current()) canvas->ClosePanel(data->panelToCloseOnCompleted);
}

void QuestClass::ClaimQuestReward(const QuestDataSO* questData) {
  if (!questData) return;
  // A prize that cannot be handed over leaves the quest unclaimed.
  if (Refusal refusal = RewardClass::WhyUndeliverable(questData->questReward))
    return deliverability::Tell(refusal, deliverability::Context::Claim);
  // Lives until the function returns, so marking the quest, granting the reward and the claimed
  // event all happen within its lifetime.
  ClaimSave claim;  // the claimed quest and its reward, together
  if (QuestManager* m = QuestManager::instance.get()) m->ClaimCompletedQuestReward(questData);
  RewardClass::GetReward(questData->questReward);
  OnQuestClaimed.Invoke(questData);
}

bool QuestClass::IsQuestAlreadyCompleted(const QuestDataSO* questData) {
  if (!questData) return false;
  QuestHubTarget* t = Target();
  return t && t->IsQuestCompleted(questData);
}

bool QuestClass::IsQuestAlreadyCompleted(const std::vector<eng::AssetRef<QuestDataSO>>& quests) {
  // Stops at the first quest that is not completed. A null entry counts as not completed, so one
  // completed quest plus a null gives false.
  for (const auto& q : quests)
    if (!IsQuestAlreadyCompleted(q.get())) return false;
  return true;
}

bool QuestClass::IsQuestActive(const QuestDataSO* questData) {
  if (!questData) return false;
  QuestHubTarget* t = Target();
  return t && t->IsQuestActive(questData);
}

bool QuestClass::IsQuestReadyToProgress(const QuestDataSO* questData) {
  QuestManager* m = QuestManager::instance.get();
  if (!questData || !m) return false;
  QuestStatus* s = m->GetQuestStatus(questData);
  if (!s) return false;
  // A taken, unfinished quest with prerequisites A completed and B open gives false until B is
  // completed too.
  return IsQuestAlreadyCompleted(questData->questRequirement) && s->isActive && !s->isCompleted;
}

bool QuestClass::IsQuestProgressionStartDialog(const QuestDataSO* questData) {
  QuestManager* m = QuestManager::instance.get();
  if (!questData || !m) return false;
  QuestStatus* s = m->GetQuestStatus(questData);
  return s && s->isStartDialogToCompleted;
}

QuestStatus* QuestClass::GetQuestActiveStatus(const QuestDataSO* questData) {
  QuestManager* m = QuestManager::instance.get();
  return questData && m ? m->GetQuestStatus(questData) : nullptr;
}

QuestStatus* QuestClass::GetActiveQuestStatus(const QuestDataSO* questData) {
  QuestManager* m = QuestManager::instance.get();
  return questData && m ? m->GetActiveQuestStatus(questData) : nullptr;
}

std::string QuestClass::GetQuestName(const QuestDataSO* questData) {
  return "<color=red>" + (questData ? questData->GetQuestName() : std::string()) + "</color>";
}
