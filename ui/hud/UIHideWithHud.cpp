/*
 * Settles on a canvas group in Awake, then lets the follower drive it from Start until OnDestroy.
 */
#include "ui/hud/UIHideWithHud.h"

#include "player/PlayerManager.h"
#include "ui/hud/HudGate.h"

void UIHideWithHud::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
}

void UIHideWithHud::Start() { follower_.Follow(this, &canvasGroup, PlayerManager::instance.get()); }

void UIHideWithHud::OnDestroy() { follower_.Stop(); }
