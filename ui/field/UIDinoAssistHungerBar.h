#pragma once
// The companion's hunger on the HUD. The bar follows the companion chosen
// when it first appeared; a later choice is drawn once when it is made.
// The authored lists run when the companion's hunger runs out in the field
// and when it recovers.
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class ExplorationManager;
class PlayerDinoManager;
class UIProgressBar;

class UIDinoAssistHungerBar : public eng::Component {
 public:
  eng::Handle<PlayerDinoManager> dinoManager;
  eng::Handle<UIProgressBar> hungerBar;
  eng::SceneEvent OnHungerEmpty, OnHungerNotEmpty;

  void OnDinoAssistSelected(const OwnedDinoPtr& status);

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIDinoAssistHungerBar>& f);

 private:
  void Draw(float current, float max);
  eng::Handle<ExplorationManager> field_;
  OwnedDinoPtr hungerOf_;
};
