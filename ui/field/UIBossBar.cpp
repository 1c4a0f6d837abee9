/*
 * Ties the bar to one boss at a time: SetBoss drops the old boss's damage listener, draws the new
 * name and health, and subscribes DrawHealth to the new boss's hits.
 */
#include "ui/field/UIBossBar.h"

#include "creatures/HealthClass.h"

void UIBossBar::SetBoss(DinoBase* data) {
  TakeOutBoss();
  dinoBoss = data;
  if (!data) return;
  if (eng::Label* name = textBossName.get())
    if (data->dinoData) name->SetText(data->dinoData->dinoName);
  data->OnTakeDamage.Subscribe([this](const DamageClass*) { DrawHealth(); }, this);
  DrawHealth();
}

// Reads the health anew instead of using the hit's damage; a missing boss, health or bar leaves
// the drawing as it is.
void UIBossBar::DrawHealth() {
  DinoBase* boss = dinoBoss.get();
  HealthClass* health = boss ? boss->health.get() : nullptr;
  if (UIProgressBar* bar = bossHealthBar.get(); bar && health) bar->SetProgress(health->currentHealth, health->maxHealth);
}

void UIBossBar::TakeOutBoss() {
  if (DinoBase* boss = dinoBoss.get()) boss->OnTakeDamage.UnsubscribeOwner(this);
}
