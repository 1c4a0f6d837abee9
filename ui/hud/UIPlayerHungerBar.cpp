/*
 * Draws the hunger manager's value on a bar as integers and raises one of two scene events after
 * each draw, including the first one made by Start.
 */
#include "ui/hud/UIPlayerHungerBar.h"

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

void UIPlayerHungerBar::Draw(float hunger) {
  PlayerHungerManager* manager = playerHungerManager.get();
  if (!manager) return;
  // Whole points, halves to the even one: 12.5 of 100 reads 12/100.
  if (UIProgressBar* bar = progressBar.get())
    bar->SetProgress(eng::Mathf::RoundToInt(hunger), eng::Mathf::RoundToInt(manager->maxHunger));
  // The manager's flag decides, not the rounded figure: a hunger of 0.4 is drawn as 0, yet that
  // alone does not raise the empty event. The event repeats on each redraw, so its listeners must
  // bear being called again in the same state.
  if (manager->isHungerEmpty)
    OnHungerEmpty.Invoke();
  else
    OnHungerNotEmpty.Invoke();
}
