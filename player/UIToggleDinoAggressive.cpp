/*
 * Shows whether dinos attack or patrol and passes the toggle on to the player manager.
 * ToggleAggressive leaves the display alone; the label and sprite change when the manager's event
 * calls OnDinoAggressiveChanged.
 */
#include "player/UIToggleDinoAggressive.h"

#include "player/PlayerManager.h"

void UIToggleDinoAggressive::Reflect(eng::FieldList<UIToggleDinoAggressive>& f) {
  f.Field("playerManager", &UIToggleDinoAggressive::playerManager)
      .Field("statusLabel", &UIToggleDinoAggressive::statusLabel)
      .Field("statusImage", &UIToggleDinoAggressive::statusImage)
      .Field("spriteStatusAggressive", &UIToggleDinoAggressive::spriteStatusAggressive)
      .Field("spriteStatusPatrol", &UIToggleDinoAggressive::spriteStatusPatrol)
      .Callable("ToggleAggressive", &UIToggleDinoAggressive::ToggleAggressive);
}

void UIToggleDinoAggressive::Start() {
  if (!playerManager) playerManager = PlayerManager::instance.get();
  // Remembers the manager really subscribed to, which may differ from the playerManager set in the
  // scene, so OnDestroy unsubscribes from the same one.
  subscribed_ = PlayerManager::instance.get();
  if (PlayerManager* pm = subscribed_.get())
    pm->OnDinoAggressiveChanged.Subscribe([this](bool on) { OnDinoAggressiveChanged(on); }, this);
  // Fills the display as aggressive until the first event arrives.
  OnDinoAggressiveChanged(true);
}

void UIToggleDinoAggressive::OnDestroy() {
  // The subscribed lambda holds a raw this, so it must not outlive the component.
  if (PlayerManager* pm = subscribed_.get()) pm->OnDinoAggressiveChanged.UnsubscribeOwner(this);
}

void UIToggleDinoAggressive::ToggleAggressive() {
  if (PlayerManager* pm = playerManager.get()) pm->ToggleDinoAggressive();
}

void UIToggleDinoAggressive::OnDinoAggressiveChanged(bool isAggressive) {
  if (eng::Label* label = statusLabel.get()) label->text = isAggressive ? "Dino Agressive" : "Dino Patrol";
  if (eng::Image* image = statusImage.get()) image->sprite = isAggressive ? spriteStatusAggressive : spriteStatusPatrol;
}
