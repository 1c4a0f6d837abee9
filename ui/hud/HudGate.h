#pragma once
// Shared pieces of the HUD widgets: the quest gate of a button, and the
// fade that hides a HUD part while a dialogue runs or the HUD is off.
#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"

class PlayerManager;

namespace hud {

// An empty gate allows; otherwise the gate quest must be completed.
bool IsCanInteract(const QuestDataSO* gate);

// Gate check for a button: a refusal queues the mission-incomplete warning.
bool PassGate(const QuestDataSO* gate);

// Shown: opaque, catching touches, usable. Hidden: none of the three.
void SetGroupShown(eng::CanvasGroup* group, bool shown);

// Hides a canvas group while a dialogue runs and while the player's HUD is
// switched off, and shows it again after: the HUD's own button panel and a
// scene's buttons that go with it follow the same events the same way.
class HudFollower {
 public:
  // `group` (a handle its owner keeps) follows `player`'s HUD switch, when
  // there is a player, and every dialogue; `owner` owns the subscriptions.
  void Follow(const void* owner, const eng::Handle<eng::CanvasGroup>* group, PlayerManager* player);
  // Each source stands alone: one already gone skips only its own removal.
  void Stop();

 private:
  eng::Subscription dialogueStartSub_ = 0, dialogueEndSub_ = 0, hudSub_ = 0;
  eng::Handle<PlayerManager> player_;
};

}  // namespace hud
