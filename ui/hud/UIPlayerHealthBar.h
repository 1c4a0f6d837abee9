#pragma once
// The HUD's health bar: the player's health after every change and hit.
#include "engine/runtime/Runtime.h"
#include "ui/UIProgressBar.h"

class HealthClass;
class PlayerManager;

class UIPlayerHealthBar : public eng::Component {
 public:
  eng::Handle<PlayerManager> playerManager;  // taken on the first frame
  eng::Handle<UIProgressBar> hpBar;
  int currentHP = 0;  // last drawn
  int maxHP = 0;

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIPlayerHealthBar>& f);

 private:
  void Draw();
  eng::Handle<HealthClass> health_;
  eng::Subscription changedSub_ = 0, damageSub_ = 0;
};
