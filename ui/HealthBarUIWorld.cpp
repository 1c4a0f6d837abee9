/*
 * Gives the canvas the camera's own orientation on each fixed step, so the bar stays parallel to
 * the screen wherever it hangs.
 */
#include "ui/HealthBarUIWorld.h"

void HealthBarUIWorld::FixedUpdate() {
  eng::Camera* cam = mainCamera.get();
  eng::Canvas* c = canvas.get();
  if (!cam || !c) return;
  const eng::Transform& view = cam->transform();
  c->transform().SetRotation(eng::LookRotation(view.forward(), view.up()));
}

void HealthBarUIWorld::UpdateTakeDamage(int currentHp, int maxHp) {
  if (UIProgressBar* bar = uiHealthBar.get()) bar->SetProgress(currentHp, maxHp);
}
