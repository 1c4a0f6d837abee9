#pragma once
// The HUD's energy bar; its button opens the add-energy panel.
#include "engine/runtime/Runtime.h"
#include "ui/UIProgressBar.h"

class PlayerEnergyManager;

class UIPlayerEnergyBar : public eng::Component {
 public:
  eng::Handle<PlayerEnergyManager> playerEnergyManager;  // taken on the first frame
  eng::Handle<UIProgressBar> progressBar;

  void OpenAddEnergyPanel();

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIPlayerEnergyBar>& f);

 private:
  void Draw(int energy);
  eng::Subscription sub_ = 0;
};
