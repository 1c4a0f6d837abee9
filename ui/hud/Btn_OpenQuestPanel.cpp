/*
 * Lights the dot from the quest manager's answer, asked after a delay at start, on each completion
 * or claim, and whenever the bound callable runs. Every path ends in Recheck, so no path keeps a
 * state of its own.
 */
#include "ui/hud/Btn_OpenQuestPanel.h"

#include "quests/QuestClass.h"
#include "quests/QuestManager.h"

void Btn_OpenQuestPanel::Reflect(eng::FieldList<Btn_OpenQuestPanel>& f) {
  f.Inherit<Btn_HighlightedNotification>().Callable("CheckHighlightFromOpenPanel",
                                                    &Btn_OpenQuestPanel::CheckHighlightFromOpenPanel);
}

void Btn_OpenQuestPanel::Start() {
  questManager = QuestManager::instance;
  completedSub_ = QuestClass::OnQuestCompleted.Subscribe([this](const QuestDataSO*) { Recheck(); }, this);
  claimedSub_ = QuestClass::OnQuestClaimed.Subscribe([this](const QuestDataSO*) { Recheck(); }, this);
  // The events are already subscribed, so a completion during the wait updates the dot at once and
  // the delayed check simply repeats the question.
  StartCoroutine(FirstCheck());
}

void Btn_OpenQuestPanel::OnDestroy() {
  QuestClass::OnQuestCompleted.Unsubscribe(completedSub_);
  QuestClass::OnQuestClaimed.Unsubscribe(claimedSub_);
}

eng::Routine Btn_OpenQuestPanel::FirstCheck() {
  co_await eng::WaitForSeconds{kFirstCheckSeconds};
  Recheck();
}

void Btn_OpenQuestPanel::Recheck() {
  // Falls back to the current instance when the handle taken at start is empty.
  QuestManager* manager = questManager ? questManager.get() : QuestManager::instance.get();
  CheckIfAnyRewardNotClaimedYet(manager && manager->IsAnyCompletedQuestNotClaimedYet());
}
