/*
 * Texts wait in one of two queues, and a coroutine for each queue shows them as toasts one after
 * another. A Queue value holds pointers to members, so Add and Display serve messages and warnings
 * with the same code. Add starts Display only while the queue's flag is down, and Display lowers
 * the flag once nothing is waiting or on screen. Start and OnDestroy connect and disconnect the
 * registered news sources.
 */
#include "core/notifications/NotificationManager.h"

#include <algorithm>

// The order must follow the fields of Queue. The message and warning members have matching types,
// so a mixed-up pair would still compile. Being static, these values also outlive the coroutines
// that hold a reference to them.
const NotificationManager::Queue NotificationManager::kMessages{
    &NotificationManager::messageQueues, &NotificationManager::currentNotification,
    &NotificationManager::isQueueProcessing, &NotificationManager::notificationMessageTemplate,
    &NotificationManager::OnMessageCalledSFX};
const NotificationManager::Queue NotificationManager::kWarnings{
    &NotificationManager::warningQueues, &NotificationManager::currentWarning,
    &NotificationManager::isQueueWarningProcessing, &NotificationManager::notificationWarningTemplate,
    &NotificationManager::OnWarningCalledSFX};

void NotificationManager::Reflect(eng::FieldList<NotificationManager>& f) {
  f.Field("notificationMessageTemplate", &NotificationManager::notificationMessageTemplate)
      .Field("notificationWarningTemplate", &NotificationManager::notificationWarningTemplate)
      .Field("warningCompleteMission", &NotificationManager::warningCompleteMission)
      .Field("warningFeatureLocked", &NotificationManager::warningFeatureLocked)
      .Field("OnMessageCalledSFX", &NotificationManager::OnMessageCalledSFX)
      .Field("OnWarningCalledSFX", &NotificationManager::OnWarningCalledSFX);
}

void NotificationManager::Awake() { eng::ClaimSceneSingleton(this, instance); }

void NotificationManager::Start() {
  // The list is read once, so a source has to be registered before this runs to be subscribed.
  for (const NewsSource& s : newsSources)
    if (s.subscribe) s.subscribe(*this);
  subscribed_ = true;
}

void NotificationManager::OnDestroy() {
  // A manager destroyed before its first frame never subscribed, so it has nothing to remove.
  if (!subscribed_) return;
  for (const NewsSource& s : newsSources)
    if (s.unsubscribe) s.unsubscribe(*this);
}

void NotificationManager::AddMessageToQueue(const std::string& message) { Add(kMessages, message); }
void NotificationManager::AddWarningToQueue(const std::string& message) { Add(kWarnings, message); }

void NotificationManager::MisssionIncompleteYet() { AddWarningToQueue(warningCompleteMission.GetLocalizedString()); }

void NotificationManager::NotificationFeatureLocked() { AddWarningToQueue(warningFeatureLocked.GetLocalizedString()); }

void NotificationManager::QuestClass_OnQuestTaken(const QuestDataSO* quest) {
  AddMessageToQueue("New Quest: " + (quest ? quest->GetQuestName() : std::string()));
}

void NotificationManager::QuestClass_OnQuestCompleted(const QuestDataSO* quest) {
  AddMessageToQueue("Quest Completed: " + (quest ? quest->GetQuestName() : std::string()));
}

void NotificationManager::AchievementClass_OnAchievementCompleted(const AchievementDataSO* achievement) {
  AddMessageToQueue("Achievement Completed: " + (achievement ? achievement->achievementName() : std::string()));
}

void NotificationManager::Add(const Queue& q, const std::string& text) {
  std::vector<std::string>& pending = this->*q.texts;
  // Only waiting texts are compared. The one on screen has already left the list, so the same text
  // can be queued again while it shows.
  if (std::find(pending.begin(), pending.end(), text) != pending.end()) return;
  pending.push_back(text);
  // A running Display picks up the new text by itself; a second one would work on the same queue
  // at once.
  if (!(this->*q.processing)) StartCoroutine(Display(q));
}

eng::Routine NotificationManager::Display(const Queue& q) {
  std::vector<std::string>& pending = this->*q.texts;
  eng::Handle<UINotification>& current = this->*q.current;
  // Texts queued in the same frame gather first, so equal ones collapse
  // into one toast.
  this->*q.processing = true;
  co_await eng::WaitForEndOfFrame{};
  while (true) {
    // Both conditions are needed: with the list empty but a toast still showing, the loop goes on
    // and the flag stays up. If A, A and B arrive in one frame, A shows, then B once A is gone,
    // and then the coroutine ends.
    if (pending.empty() && !current) {
      this->*q.processing = false;
      co_return;
    }
    this->*q.processing = true;
    if (!current && !pending.empty()) {
      std::string text = pending.front();
      // The text is removed before the toast is built, so a template that fails costs this one
      // text and is not retried with it forever.
      pending.erase(pending.begin());
      eng::GameObject* toast = eng::Instantiate(this->*q.toastTemplate, &transform());
      UINotification* body = toast ? toast->GetComponentInChildren<UINotification>(true) : nullptr;
      if (body) {
        body->Set(text);
        // Nothing in this class clears the handle again; the next text waits until it tests false,
        // once this toast is gone.
        current = body;
        (this->*q.sound).Invoke();
      } else {
        // A broken template must not stall the queue behind it.
        eng::Log::Error("TOAST TEMPLATE HAS NO UINotification: " + (this->*q.toastTemplate).key);
        if (toast) world().Destroy(toast);
      }
    }
    // One pass runs per frame. Without this wait the loop would spin without end while a toast is
    // showing.
    co_await eng::WaitForEndOfFrame{};
  }
}
