/*
 * Mirrors the player's health component on a progress bar; both of its events lead to the same
 * redraw, which reads the values afresh and ignores the damage details.
 */
#include "ui/hud/UIPlayerHealthBar.h"

#include "creatures/HealthClass.h"
#include "player/PlayerManager.h"

void UIPlayerHealthBar::Reflect(eng::FieldList<UIPlayerHealthBar>& f) { f.Field("hpBar", &UIPlayerHealthBar::hpBar); }

void UIPlayerHealthBar::Start() {
  playerManager = PlayerManager::instance;
  PlayerManager* player = playerManager.get();
  HealthClass* health = player ? player->health.get() : nullptr;
  if (!health) return;
  // Kept apart from the player so that Draw and OnDestroy use the very component subscribed to
  // here, without asking the player again.
  health_ = health;
  changedSub_ = health->OnHealthChanged.Subscribe([this] { Draw(); }, this);
  damageSub_ = health->OnTakeDamage.Subscribe([this](const DamageClass*) { Draw(); }, this);
  Draw();
}

void UIPlayerHealthBar::OnDestroy() {
  if (HealthClass* health = health_.get()) {
    health->OnHealthChanged.Unsubscribe(changedSub_);
    health->OnTakeDamage.Unsubscribe(damageSub_);
  }
}

void UIPlayerHealthBar::Draw() {
  HealthClass* health = health_.get();
  if (!health) return;
  currentHP = health->currentHealth;
  maxHP = health->maxHealth;
  if (UIProgressBar* bar = hpBar.get()) bar->SetProgress(currentHP, maxHP);
}
