#pragma once
// The HUD's hunger bar, in whole points; raises its authored empty and
// not-empty events on every redraw so the scene can warn a starving player.
#include "engine/runtime/Runtime.h"
#include "ui/UIProgressBar.h"

class PlayerHungerManager;

class UIPlayerHungerBar : public eng::Component {
 public:
  eng::Handle<PlayerHungerManager> playerHungerManager;  // taken on the first frame
  eng::Handle<UIProgressBar> progressBar;
  eng::SceneEvent OnHungerEmpty;
  eng::SceneEvent OnHungerNotEmpty;

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIPlayerHungerBar>& f);

 private:
  void Draw(float hunger);
  eng::Subscription sub_ = 0;
};
