/*
 * Gates HUD features behind a completed quest and fades a HUD group out and in as the player's HUD
 * and dialogues demand. A HudFollower holds the subscriptions between Follow and Stop, and the
 * latest event decides whether the group shows.
 */
#include "ui/hud/HudGate.h"

#include "core/notifications/NotificationManager.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "player/PlayerManager.h"
#include "quests/QuestClass.h"

namespace hud {

// No gate quest means the feature is open from the start.
bool IsCanInteract(const QuestDataSO* gate) { return !gate || QuestClass::IsQuestAlreadyCompleted(gate); }

bool PassGate(const QuestDataSO* gate) {
  if (IsCanInteract(gate)) return true;
  if (NotificationManager* toasts = NotificationManager::instance.get()) toasts->MisssionIncompleteYet();
  return false;
}

void SetGroupShown(eng::CanvasGroup* group, bool shown) {
  if (!group) return;
  // Alpha alone would leave an invisible group still catching clicks, so input is switched along
  // with it.
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
  group->interactable = shown;
}

// The callbacks keep the address of the handle, not the group, and look the group up at each
// event. The handle must therefore stay in place until Stop. Call Stop before following again,
// since a second Follow overwrites the stored subscription ids. A null player leaves only the
// dialogue events.
void HudFollower::Follow(const void* owner, const eng::Handle<eng::CanvasGroup>* group, PlayerManager* player) {
  if (player) {
    hudSub_ = player->OnActivatePlayerHUD.Subscribe([group](bool on) { SetGroupShown(group->get(), on); }, owner);
    player_ = player;
  }
  dialogueStartSub_ = eng::DialogueTreeController::OnDialogueStarted.Subscribe(
      [group](eng::DialogueTreeController*) { SetGroupShown(group->get(), false); }, owner);
  dialogueEndSub_ = eng::DialogueTreeController::OnDialogueFinished.Subscribe(
      [group](eng::DialogueTreeController*) { SetGroupShown(group->get(), true); }, owner);
}

void HudFollower::Stop() {
  // The dialogue events are static and outlive any HUD, so they are released even when the player
  // is already gone.
  eng::DialogueTreeController::OnDialogueStarted.Unsubscribe(dialogueStartSub_);
  eng::DialogueTreeController::OnDialogueFinished.Unsubscribe(dialogueEndSub_);
  if (PlayerManager* player = player_.get()) player->OnActivatePlayerHUD.Unsubscribe(hudSub_);
  player_ = nullptr;
}

}  // namespace hud
