#include "core/save/SaveEvent.h"

void SaveEvent::Start() {
  saveManager = SaveManager::Instance;
  if (SaveManager* m = saveManager.get()) subscription_ = m->OnSaveAll.Subscribe([this] { OnSaveAllCalled.Invoke(); });
}

void SaveEvent::OnDestroy() {
  // The manager may already be gone when the whole world shuts down.
  if (SaveManager* m = saveManager.get()) m->OnSaveAll.Unsubscribe(subscription_);
}
