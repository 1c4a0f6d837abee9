#pragma once
// The add-energy panel: its button gives 10 energy at once (no ad is shown)
// and hides the panel.
#include "engine/runtime/Runtime.h"
#include "player/PlayerEnergyManager.h"

class UIPanelAddEnergy : public eng::Component {
 public:
  static constexpr int kEnergyPerAd = 10;

  void WatchAdEnergy() { AdSuccess(); }
  void AdSuccess() {
    if (PlayerEnergyManager* energy = PlayerEnergyManager::instance.get()) energy->AddEnergy(kEnergyPerAd);
    gameObject()->SetActive(false);
  }
  void ClosePanel() { gameObject()->SetActive(false); }
  static void Reflect(eng::FieldList<UIPanelAddEnergy>& f) {
    f.Callable("WatchAdEnergy", &UIPanelAddEnergy::WatchAdEnergy).Callable("ClosePanel", &UIPanelAddEnergy::ClosePanel);
  }
};
