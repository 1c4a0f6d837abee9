#pragma once
// Shared pieces of the HUD widgets: the quest gate of a button, and the
// fade that hides a HUD part while a dialogue runs or the HUD is off.
#include "core/data/QuestDataSO.h"
#include "engine/ui/CanvasGroup.h"

namespace hud {

// An empty gate allows; otherwise the gate quest must be completed.
bool IsCanInteract(const QuestDataSO* gate);

// Gate check for a button: a refusal queues the mission-incomplete warning.
bool PassGate(const QuestDataSO* gate);

// Shown: opaque, catching touches, usable. Hidden: none of the three.
void SetGroupShown(eng::CanvasGroup* group, bool shown);

}  // namespace hud
