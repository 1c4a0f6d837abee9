/*
 * Shows the player's level and experience. The experience event carries no values, so each redraw
 * reads them from the progression manager.
 */
#include "ui/hud/UIPlayerLevel.h"

#include <string>

#include "player/PlayerProgressionManager.h"

void UIPlayerLevel::Reflect(eng::FieldList<UIPlayerLevel>& f) {
  f.Field("progressBar", &UIPlayerLevel::progressBar).Field("textLevel", &UIPlayerLevel::textLevel);
}

void UIPlayerLevel::Start() {
  player = PlayerProgressionManager::instance;
  PlayerProgressionManager* progress = player.get();
  if (!progress) return;
  sub_ = progress->OnExpAdded.Subscribe([this] { Draw(); }, this);
  Draw();
}

void UIPlayerLevel::OnDestroy() {
  if (PlayerProgressionManager* progress = player.get()) progress->OnExpAdded.Unsubscribe(sub_);
}

void UIPlayerLevel::Draw() {
  PlayerProgressionManager* progress = player.get();
  if (!progress) return;
  // Bar and label are filled independently, so either may be left unset. Both come from the same
  // manager in one pass, which keeps the level and its experience in step.
  if (UIProgressBar* bar = progressBar.get()) bar->SetProgress(progress->playerCurrentExp, progress->playerMaxExp);
  if (eng::Label* label = textLevel.get()) label->SetText(std::to_string(progress->playerLevel));
}
