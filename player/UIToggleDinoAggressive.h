/*
 * Mirrors the player manager's aggressive state in a label and a sprite, keeping no copy of that
 * state itself.
 */
#pragma once
// The HUD toggle between dinos attacking the player's target and patrolling.
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class PlayerManager;

class UIToggleDinoAggressive : public eng::Component {
 public:
  eng::Handle<PlayerManager> playerManager;
  eng::Handle<eng::Label> statusLabel;
  eng::Handle<eng::Image> statusImage;
  std::string spriteStatusAggressive;
  std::string spriteStatusPatrol;

  void ToggleAggressive();
  void OnDinoAggressiveChanged(bool isAggressive);

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIToggleDinoAggressive>& f);

 private:
  // Set in Start and read in OnDestroy; being a handle, it lets a manager destroyed earlier be
  // skipped.
  eng::Handle<PlayerManager> subscribed_;
};
