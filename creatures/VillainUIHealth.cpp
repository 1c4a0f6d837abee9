/*
 * Passes a villain's health events on to its bar, switching the bar on with each one. The villain
 * subscribed to in Start is remembered in subscribed_, so teardown unsubscribes from that one even
 * if the villain field has since changed.
 */
#include "creatures/VillainUIHealth.h"

#include "creatures/VillainVillager.h"

void VillainUIHealth::Start() {
  if (!villain) villain = GetComponentInParent<VillainVillager>();
  if (VillainVillager* v = villain.get()) {
    v->OnUpdateHealth.Subscribe([this](int current, int max) { UpdateHealth(current, max); }, this);
    subscribed_ = v;
  }
}

void VillainUIHealth::OnDestroy() {
  if (VillainVillager* v = subscribed_.get()) v->OnUpdateHealth.UnsubscribeOwner(this);
}

void VillainUIHealth::UpdateHealth(int current, int max) {
  eng::WorldBar* bar = healthBar.get();
  if (!bar) return;
  bar->gameObject()->SetActive(true);
  bar->SetFill(static_cast<float>(current), static_cast<float>(max));
}
