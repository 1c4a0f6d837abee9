/*
 * Shows a dino's health bar on its first non-lethal hit and refills it on later ones. Start
 * subscribes to the parent body's OnTakeDamage, and OnDestroy removes that subscription.
 */
#include "creatures/DinoUIWorld.h"

#include "creatures/DinoBase.h"
#include "creatures/HealthClass.h"

void DinoUIWorld::Start() {
  dinoBase = GetComponentInParent<DinoBase>();
  if (DinoBase* body = dinoBase.get())
    body->OnTakeDamage.Subscribe([this](const DamageClass* dmg) { OnTakeDamage(dmg); }, this);
}

void DinoUIWorld::OnDestroy() {
  if (DinoBase* body = dinoBase.get()) body->OnTakeDamage.UnsubscribeOwner(this);
}

void DinoUIWorld::OnTakeDamage(const DamageClass* /*dmg*/) {
  if (!isActive) return;
  DinoBase* body = dinoBase.get();
  HealthClass* health = body ? body->health.get() : nullptr;
  if (eng::GameObject* canvas = objCanvasWorld.get()) canvas->SetActive(true);
  if (eng::GameObject* bar = objHpBar.get()) bar->SetActive(true);
  if (eng::WorldBar* bar = hpProgressBar.get(); bar && health) bar->SetFill(health->GetPercentHP());
}

// Passing true only sets the flag; the canvas and bar appear at the next hit. Passing false hides
// them at once and makes OnTakeDamage return early.
void DinoUIWorld::SetActive(bool active) {
  isActive = active;
  if (active) return;
  gameObject()->SetActive(false);
  if (eng::GameObject* canvas = objCanvasWorld.get()) canvas->SetActive(false);
  if (eng::GameObject* bar = objHpBar.get()) bar->SetActive(false);
}
