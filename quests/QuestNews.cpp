/*
 * Adds one entry to the list of news sources: its first function hooks a notification manager to
 * the quest taken and completed events, and its second unhooks both, using the manager's address
 * as the owner key.
 */
#include "quests/QuestNews.h"

#include "core/notifications/NotificationManager.h"
#include "quests/QuestClass.h"

void RegisterQuestNews() {
  NotificationManager::NewsSource source;
  source.subscribe = [](NotificationManager& m) {
    // The handlers keep a handle, not the reference, so an event that arrives after the manager is
    // gone finds null and does nothing.
    eng::Handle<NotificationManager> h(&m);
    QuestClass::OnQuestTaken.Subscribe(
        [h](const QuestDataSO* quest) {
          if (NotificationManager* live = h.get()) live->QuestClass_OnQuestTaken(quest);
        },
        &m);
    QuestClass::OnQuestCompleted.Subscribe(
        [h](const QuestDataSO* quest) {
          if (NotificationManager* live = h.get()) live->QuestClass_OnQuestCompleted(quest);
        },
        &m);
  };
  source.unsubscribe = [](NotificationManager& m) {
    QuestClass::OnQuestTaken.UnsubscribeOwner(&m);
    QuestClass::OnQuestCompleted.UnsubscribeOwner(&m);
  };
  NotificationManager::newsSources.push_back(std::move(source));
}
