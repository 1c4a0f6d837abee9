#include "ui/hud/UIHideWithHud.h"

#include "engine/dialogue/DialogueTreeController.h"
#include "player/PlayerManager.h"
#include "ui/hud/HudGate.h"

void UIHideWithHud::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
}

void UIHideWithHud::Start() {
  // The same events, in the same way, as the HUD's own button panel.
  if (PlayerManager* player = PlayerManager::instance.get()) {
    hudSub_ =
        player->OnActivatePlayerHUD.Subscribe([this](bool on) { hud::SetGroupShown(canvasGroup.get(), on); }, this);
    subPlayer_ = player;
  }
  dialogueStartSub_ = eng::DialogueTreeController::OnDialogueStarted.Subscribe(
      [this](eng::DialogueTreeController*) { hud::SetGroupShown(canvasGroup.get(), false); }, this);
  dialogueEndSub_ = eng::DialogueTreeController::OnDialogueFinished.Subscribe(
      [this](eng::DialogueTreeController*) { hud::SetGroupShown(canvasGroup.get(), true); }, this);
}

void UIHideWithHud::OnDestroy() {
  eng::DialogueTreeController::OnDialogueStarted.Unsubscribe(dialogueStartSub_);
  eng::DialogueTreeController::OnDialogueFinished.Unsubscribe(dialogueEndSub_);
  if (PlayerManager* player = subPlayer_.get()) player->OnActivatePlayerHUD.Unsubscribe(hudSub_);
  subPlayer_ = nullptr;
}
