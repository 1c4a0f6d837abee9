/*
 * Answers whether a quest gate lets a button through, and switches a canvas group fully on or off.
 * PassGate adds the warning to the plain check, so use IsCanInteract where a refusal should stay
 * silent.
 */
#include "ui/hud/HudGate.h"

#include "core/notifications/NotificationManager.h"
#include "quests/QuestClass.h"

namespace hud {

bool IsCanInteract(const QuestDataSO* gate) { return !gate || QuestClass::IsQuestAlreadyCompleted(gate); }

bool PassGate(const QuestDataSO* gate) {
  if (IsCanInteract(gate)) return true;
  if (NotificationManager* toasts = NotificationManager::instance.get()) toasts->MisssionIncompleteYet();
  return false;
}

void SetGroupShown(eng::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
  group->interactable = shown;
}

}  // namespace hud
