/*
 * Turns wheel buttons into tool changes. The button callbacks funnel into SelectTool, which checks
 * the gates for that tool, hands the index to the player and closes the wheel. A refused gate
 * returns early, before either the player or the wheel is touched. The companion button follows
 * the same pattern but opens a selector through the canvas hub instead of choosing a tool.
 */
#include "ui/hud/UIPlayerToolSelection.h"

#include "core/databases/CheckpointChecker.h"
#include "core/notifications/NotificationManager.h"
#include "player/InventoryManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/hud/HudGate.h"

void UIPlayerToolSelection::Reflect(eng::FieldList<UIPlayerToolSelection>& f) {
  f.Field("playerManager", &UIPlayerToolSelection::playerManager)
      .Field("questRequirementToSlingshot", &UIPlayerToolSelection::questRequirementToSlingshot)
      .Field("questRequirementToLasso", &UIPlayerToolSelection::questRequirementToLasso)
      .Field("questRequirementToKnife", &UIPlayerToolSelection::questRequirementToKnife)
      .Field("questRequirementToShovel", &UIPlayerToolSelection::questRequirementToShovel)
      .Field("questRequirementToSelectDinoAssist", &UIPlayerToolSelection::questRequirementToSelectDinoAssist)
      .Field("checkpointRequirementToLasso", &UIPlayerToolSelection::checkpointRequirementToLasso)
      .Callable("SelectHands", &UIPlayerToolSelection::SelectHands)
      .Callable("SelectSlingshot", &UIPlayerToolSelection::SelectSlingshot)
      .Callable("SelectLasso", &UIPlayerToolSelection::SelectLasso)
      .Callable("SelectKnife", &UIPlayerToolSelection::SelectKnife)
      .Callable("SelectShovel", &UIPlayerToolSelection::SelectShovel)
      .Callable("SelectDinoAssistPanel", &UIPlayerToolSelection::SelectDinoAssistPanel)
      .Callable("CloseWheel", &UIPlayerToolSelection::CloseWheel);
}

void UIPlayerToolSelection::Start() {
  // A player set in the scene takes precedence; the shared instance only fills an empty handle.
  if (!playerManager) playerManager = PlayerManager::instance;
}

PlayerManager* UIPlayerToolSelection::Player() {
  // The wheel may be used before its first frame (opened and tapped at once).
  if (!playerManager) playerManager = PlayerManager::instance;
  return playerManager.get();
}

// Leaving the switch by break means the pick is allowed, while return means it is refused. A new
// gated tool needs its own case, since an index without one goes to the player unchecked.
void UIPlayerToolSelection::SelectTool(int toolIndex) {
  switch (toolIndex) {
    case PlayerTool::kHands:
      // Hands have no gate; picking them passes a null item to the bag before the tool changes.
      // The cast gives the null a definite pointer type for choosing the overload.
      if (InventoryManager* bag = InventoryManager::Instance.get())
        bag->SelectItemToHold(static_cast<const ItemData*>(nullptr), false);
      break;
    case PlayerTool::kSlingshot:
      if (!hud::PassGate(questRequirementToSlingshot.get())) return;
      break;
    case PlayerTool::kLasso: {
      if (!hud::PassGate(questRequirementToLasso.get())) return;
      // The second lasso gate, reached only once the quest gate has passed. If there is no
      // checker, the quest gate alone decides. A refusal here raises the feature-locked
      // notification itself.
      const CheckpointChecker* checkpoints = CheckpointChecker::instance.get();
      if (checkpoints && !checkpoints->CheckIfIncluded(checkpointRequirementToLasso.get())) {
        if (NotificationManager* toasts = NotificationManager::instance.get()) toasts->NotificationFeatureLocked();
        return;
      }
      break;
    }
    case PlayerTool::kKnife:
      if (!hud::PassGate(questRequirementToKnife.get())) return;
      break;
    case PlayerTool::kShovel:
      if (!hud::PassGate(questRequirementToShovel.get())) return;
      break;
    default:
      break;
  }
  // The wheel closes even when no player is found.
  if (PlayerManager* player = Player()) player->SelectTool(toolIndex);
  CloseWheel();
}

void UIPlayerToolSelection::SelectHands() { SelectTool(PlayerTool::kHands); }
void UIPlayerToolSelection::SelectSlingshot() { SelectTool(PlayerTool::kSlingshot); }
void UIPlayerToolSelection::SelectLasso() { SelectTool(PlayerTool::kLasso); }
void UIPlayerToolSelection::SelectKnife() { SelectTool(PlayerTool::kKnife); }
void UIPlayerToolSelection::SelectShovel() { SelectTool(PlayerTool::kShovel); }

void UIPlayerToolSelection::SelectDinoAssistPanel() {
  if (!hud::PassGate(questRequirementToSelectDinoAssist.get())) return;
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenDinoAssistSelector();
  CloseWheel();
}

// Deactivates the whole object this component sits on, so it has to be activated from elsewhere to
// be shown again.
void UIPlayerToolSelection::CloseWheel() { gameObject()->SetActive(false); }
