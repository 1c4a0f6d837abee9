/*
 * Fills a health bar from a dino's health events and hides it when the countdown restarted by Set
 * runs out.
 */
#include "ranch/DinoShelterUIHealth.h"

void DinoShelterUIHealth::Awake() {
  if (!healthBar) healthBar = GetComponent<eng::WorldBar>();
}

void DinoShelterUIHealth::Set(const OwnedDinoPtr& target) {
  currentHPShowTimeElapsed = UiHPBarShowTime;
  // The first valid dino is subscribed to once; later calls only restart the countdown, so
  // repeated blows don't add listeners.
  if (flagSet || !target) return;
  dino = target;
  dino->OnHealthChanged.Subscribe([this](int current, int max) { Show(current, max); }, this);
  Show(dino->currentHealth, dino->maxHealth);
  flagSet = true;
}

void DinoShelterUIHealth::Show(int current, int max) {
  if (eng::WorldBar* bar = healthBar.get()) bar->SetFill(static_cast<float>(current), static_cast<float>(max));
}

void DinoShelterUIHealth::FixedUpdate() {
  // At zero the countdown rests, so the bar is hidden once per run.
  if (currentHPShowTimeElapsed <= 0) return;
  currentHPShowTimeElapsed -= eng::Time::fixedDeltaTime();
  if (currentHPShowTimeElapsed <= 0)
    if (eng::WorldBar* bar = healthBar.get()) bar->gameObject()->SetActive(false);
}

void DinoShelterUIHealth::OnDestroy() {
  flagSet = false;
  if (dino) dino->OnHealthChanged.UnsubscribeOwner(this);
}
