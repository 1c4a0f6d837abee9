#pragma once
// The health bar over a pen dino: shown for a few seconds after each
// villain's blow, following the dino's health while it is up.
#include "engine/render/WorldBar.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class DinoShelterUIHealth : public eng::Component {
 public:
  eng::Handle<eng::WorldBar> healthBar;
  OwnedDinoPtr dino;
  bool flagSet = false;
  float UiHPBarShowTime = 3;
  float currentHPShowTimeElapsed = 0;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void Set(const OwnedDinoPtr& target);

  static void Reflect(eng::FieldList<DinoShelterUIHealth>& f) {
    f.Field("healthBar", &DinoShelterUIHealth::healthBar)
        .Field("UiHPBarShowTime", &DinoShelterUIHealth::UiHPBarShowTime);
  }

 private:
  void Show(int current, int max);
};
