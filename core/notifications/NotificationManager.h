#pragma once
// Toasts: two independent queues, messages and warnings, each showing one
// toast at a time, oldest text first.
#include <functional>
#include <string>
#include <vector>

#include "core/data/AchievementDataSO.h"
#include "core/data/QuestDataSO.h"
#include "core/notifications/UINotification.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"

class NotificationManager : public eng::Component {
 public:
  static inline eng::Handle<NotificationManager> instance;

  eng::TemplateRef notificationMessageTemplate;
  eng::TemplateRef notificationWarningTemplate;
  std::vector<std::string> messageQueues;
  std::vector<std::string> warningQueues;
  eng::Handle<UINotification> currentNotification;
  eng::Handle<UINotification> currentWarning;
  bool isQueueProcessing = false;
  bool isQueueWarningProcessing = false;
  eng::LocalizedString warningCompleteMission;
  eng::LocalizedString warningFeatureLocked;
  eng::SceneEvent OnMessageCalledSFX;
  eng::SceneEvent OnWarningCalledSFX;

  // A text equal to one still waiting in the same queue is dropped.
  void AddMessageToQueue(const std::string& message);
  void AddWarningToQueue(const std::string& message);
  void MisssionIncompleteYet();
  void NotificationFeatureLocked();

  // Quest and achievement news, as the quest and achievement hubs report it.
  void QuestClass_OnQuestTaken(const QuestDataSO* quest);
  void QuestClass_OnQuestCompleted(const QuestDataSO* quest);
  void AchievementClass_OnAchievementCompleted(const AchievementDataSO* achievement);

  // The hubs that raise quest and achievement news live above this layer;
  // each adds a pair here that subscribes a manager's handlers (on its first
  // frame) and removes them again (when it is destroyed).
  struct NewsSource {
    std::function<void(NotificationManager&)> subscribe;
    std::function<void(NotificationManager&)> unsubscribe;
  };
  static inline std::vector<NewsSource> newsSources;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<NotificationManager>& f);

 private:
  struct Queue {
    std::vector<std::string> NotificationManager::*texts;
    eng::Handle<UINotification> NotificationManager::*current;
    bool NotificationManager::*processing;
    eng::TemplateRef NotificationManager::*toastTemplate;
    eng::SceneEvent NotificationManager::*sound;
  };
  static const Queue kMessages;
  static const Queue kWarnings;
  void Add(const Queue& q, const std::string& text);
  eng::Routine Display(const Queue& q);
  bool subscribed_ = false;
};
