/*
 * Feeds the energy manager's value to a progress bar: Start subscribes and draws once, and each
 * later event redraws until OnDestroy unsubscribes.
 */
#include "ui/hud/UIPlayerEnergyBar.h"

#include "player/PlayerEnergyManager.h"
#include "ui/GeneralCanvasManager.h"

void UIPlayerEnergyBar::Reflect(eng::FieldList<UIPlayerEnergyBar>& f) {
  f.Field("progressBar", &UIPlayerEnergyBar::progressBar)
      .Callable("OpenAddEnergyPanel", &UIPlayerEnergyBar::OpenAddEnergyPanel);
}

void UIPlayerEnergyBar::Start() {
  playerEnergyManager = PlayerEnergyManager::instance;
  PlayerEnergyManager* energy = playerEnergyManager.get();
  if (!energy) return;
  sub_ = energy->OnEnergyChanged.Subscribe([this](int e) { Draw(e); }, this);
  Draw(energy->currentEnergy);
}

void UIPlayerEnergyBar::OnDestroy() {
  if (PlayerEnergyManager* energy = playerEnergyManager.get()) energy->OnEnergyChanged.Unsubscribe(sub_);
}

// The event carries only the current energy. The maximum is read from the manager at each draw, so
// a new maximum shows up with the next energy event, not by itself.
void UIPlayerEnergyBar::Draw(int energy) {
  PlayerEnergyManager* manager = playerEnergyManager.get();
  if (UIProgressBar* bar = progressBar.get(); bar && manager) bar->SetProgress(energy, manager->maxEnergy);
}

void UIPlayerEnergyBar::OpenAddEnergyPanel() {
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenWatchAdEnergy();
}
