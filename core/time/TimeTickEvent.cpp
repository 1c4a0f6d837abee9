#include "core/time/TimeTickEvent.h"

void TimeTickEvent::Start() {
  timeManager = TimeManager::Instance;
  if (TimeManager* t = timeManager.get()) subscription_ = t->OnTimeChange.Subscribe([this] { OnTimeChange.Invoke(); });
}

void TimeTickEvent::OnDestroy() {
  // The service may already be gone when the whole world shuts down.
  if (TimeManager* t = timeManager.get()) t->OnTimeChange.Unsubscribe(subscription_);
}
