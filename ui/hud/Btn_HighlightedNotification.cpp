/*
 * Switches the dot as told and does nothing when no dot is assigned.
 */
#include "ui/hud/Btn_HighlightedNotification.h"

void Btn_HighlightedNotification::CheckIfAnyRewardNotClaimedYet(bool isTrue) {
  if (eng::GameObject* dot = highlightNotifObject.get()) dot->SetActive(isTrue);
}
