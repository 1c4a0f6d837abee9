/*
 * Fills a toast's label if there is one and destroys the whole toast object once the coroutine's
 * wait ends.
 */
#include "core/notifications/UINotification.h"

void UINotification::Set(const std::string& notifMessage) {
  if (eng::Label* label = textNotification.get()) label->SetText(notifMessage);
}

void UINotification::DestroyNotification() { world().Destroy(gameObject()); }

eng::Routine UINotification::ShowThenLeave() {
  co_await eng::WaitForSeconds{showDuration};
  DestroyNotification();
}
