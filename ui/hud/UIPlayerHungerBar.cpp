#include "ui/hud/UIPlayerHungerBar.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Math.h"
#include "player/PlayerHungerManager.h"

void UIPlayerHungerBar::Reflect(eng::FieldList<UIPlayerHungerBar>& f) {
  f.Field("progressBar", &UIPlayerHungerBar::progressBar)
      .Field("OnHungerEmpty", &UIPlayerHungerBar::OnHungerEmpty)
      .Field("OnHungerNotEmpty", &UIPlayerHungerBar::OnHungerNotEmpty);
}

void UIPlayerHungerBar::Start() {
  playerHungerManager = PlayerHungerManager::instance;
  PlayerHungerManager* hunger = playerHungerManager.get();
  if (!hunger) return;
  sub_ = hunger->OnHungerChanged.Subscribe([this](float h) { Draw(h); }, this);
  Draw(hunger->currentHunger);
}

void UIPlayerHungerBar::OnDestroy() {
  if (PlayerHungerManager* hunger = playerHungerManager.get()) hunger->OnHungerChanged.Unsubscribe(sub_);
}

namespace {
// Whole points, halves to the even one: 12.5 of 100 reads 12/100. A meter
// too large for whole points reads the largest; one that is not a number, 0.
int WholePoints(float v) {
  constexpr float kLargest = 2147483520.0f;  // the largest float below 2^31
  if (std::isnan(v)) return 0;
  return eng::Mathf::RoundToInt(std::clamp(v, -kLargest, kLargest));
}
}  // namespace

void UIPlayerHungerBar::Draw(float hunger) {
  PlayerHungerManager* manager = playerHungerManager.get();
  if (!manager) return;
  if (UIProgressBar* bar = progressBar.get()) bar->SetProgress(WholePoints(hunger), WholePoints(manager->maxHunger));
  if (manager->isHungerEmpty)
    OnHungerEmpty.Invoke();
  else
    OnHungerNotEmpty.Invoke();
}
