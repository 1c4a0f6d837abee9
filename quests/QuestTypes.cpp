/*
 * Makes the quest and achievement components known to the component registry by name and adds the
 * source that turns their events into toasts. A notification manager runs the source's first
 * function to subscribe and its second to unsubscribe. Both use the manager's address as owner, so
 * an event added to one must be added to the other.
 */
#include "quests/QuestTypes.h"

#include "core/notifications/NotificationManager.h"
#include "engine/runtime/Registry.h"
#include "quests/AchievementDatabase.h"
#include "quests/AchievementManager.h"
#include "quests/QuestDatabase.h"
#include "quests/QuestManager.h"
#include "quests/SetQuestActivate.h"
#include "quests/TaiMisiOrtel.h"
#include "quests/SpawnItemInterval.h"
#include "quests/TimeIntervalEvent.h"

namespace {

// The toasts of quest and achievement news, subscribed by each scene's
// notification queue while it lives.
void AddNewsSources() {
  // The pair is filled by position, subscribe first and unsubscribe second. The entry is appended
  // without looking for an earlier one, so this is meant to run once.
  NotificationManager::newsSources.push_back(
      {[](NotificationManager& m) {
         // Each handler looks the manager up through this handle when the event comes, and drops
         // the event if the manager no longer exists.
         eng::Handle<NotificationManager> h(&m);
         QuestClass::OnQuestTaken.Subscribe(
             [h](const QuestDataSO* q) {
               if (NotificationManager* live = h.get()) live->QuestClass_OnQuestTaken(q);
             },
             &m);
         QuestClass::OnQuestCompleted.Subscribe(
             [h](const QuestDataSO* q) {
               if (NotificationManager* live = h.get()) live->QuestClass_OnQuestCompleted(q);
             },
             &m);
         AchievementClass::OnAchievementCompleted.Subscribe(
             [h](AchievementStatus* s) {
               if (NotificationManager* live = h.get())
                 live->AchievementClass_OnAchievementCompleted(s ? s->achievementData.get() : nullptr);
             },
             &m);
       },
       [](NotificationManager& m) {
         QuestClass::OnQuestTaken.UnsubscribeOwner(&m);
         QuestClass::OnQuestCompleted.UnsubscribeOwner(&m);
         AchievementClass::OnAchievementCompleted.UnsubscribeOwner(&m);
       }});
}

}  // namespace

void RegisterQuestTypes() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<QuestManager>("QuestManager");
  ComponentRegistry::Register<QuestDatabase>("QuestDatabase");
  ComponentRegistry::Register<AchievementManager>("AchievementManager");
  ComponentRegistry::Register<AchievementDatabase>("AchievementDatabase");
  ComponentRegistry::Register<SetQuestActivate>("SetQuestActivate");
  ComponentRegistry::Register<TimeIntervalEvent>("TimeIntervalEvent");
  ComponentRegistry::Register<SpawnItemInterval>("SpawnItemInterval");
  ComponentRegistry::Register<TaiMisiOrtel>("TaiMisiOrtel");
  AddNewsSources();
}
