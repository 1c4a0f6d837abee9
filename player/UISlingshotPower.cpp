/*
 * Links the shot control to the slingshot and draws its two bars. A press reaches OnHoldPower from
 * a pointer event on the button or from the callbacks of GetShotButton, and releases reach
 * OnReleasePower the same two ways. Only the pointer path uses pointerHolding_ and
 * holdingPointer_, which pair a release with its press.
 */
#include "player/UISlingshotPower.h"

#include "player/SlingshotManager.h"

void UISlingshotPower::Reflect(eng::FieldList<UISlingshotPower>& f) {
  f.Field("slingshotManager", &UISlingshotPower::slingshotManager)
      .Field("btnSlingshot", &UISlingshotPower::btnSlingshot)
      .Field("uiPowerBar", &UISlingshotPower::uiPowerBar)
      .Field("uiSlingshotHealth", &UISlingshotPower::uiSlingshotHealth)
      .Field("textSlingshotHealth", &UISlingshotPower::textSlingshotHealth);
}

void UISlingshotPower::OnHoldPower() {
  SlingshotManager* sling = slingshotManager.get();
  // The fire button may still be handed to the slingshot after it is put
  // away; a hidden HUD takes no press.
  if (sling && isActiveAndEnabled() && sling->isActiveAndEnabled()) sling->OnHoldPower();
}

void UISlingshotPower::OnReleasePower() {
  // No active check here, so a hold begun before the HUD was hidden still gets its release.
  if (SlingshotManager* sling = slingshotManager.get()) sling->OnReleasePower();
}

void UISlingshotPower::SetPowerBar(float power) {
  if (eng::Image* bar = uiPowerBar.get()) bar->SetFillAmount(power);
}

void UISlingshotPower::SetSlingshotHealth(int current, int max) {
  // A max of zero never reaches the division: it gives an empty bar, while 3 of 4 gives 0.75.
  if (eng::Image* bar = uiSlingshotHealth.get())
    bar->SetFillAmount(current <= 0 || max <= 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(max));
  if (eng::Label* text = textSlingshotHealth.get()) text->SetText(std::to_string(current) + "/" + std::to_string(max));
}

eng::ShotButton UISlingshotPower::GetShotButton() {
  // The callbacks hold a handle instead of this, so they do nothing once the HUD is destroyed.
  eng::Handle<UISlingshotPower> self = this;
  eng::ShotButton b;
  b.onPress = [self] {
    if (UISlingshotPower* hud = self.get()) hud->OnHoldPower();
  };
  b.onRelease = [self] {
    if (UISlingshotPower* hud = self.get()) hud->OnReleasePower();
  };
  return b;
}

void UISlingshotPower::OnPointerDown(eng::PointerEventData& e) {
  const eng::Button* btn = btnSlingshot.get();
  const eng::GameObject* hit = e.pointerCurrentRaycast.get();
  if (pointerHolding_ || !btn || !hit || !btn->IsInteractable()) return;
  // A hit on a child of the button counts as the button.
  if (hit != btn->gameObject() && !hit->transform().IsChildOf(&btn->transform())) return;
  pointerHolding_ = true;
  holdingPointer_ = e.pointerId;
  OnHoldPower();
}

void UISlingshotPower::OnPointerUp(eng::PointerEventData& e) {
  // Only the finger that pressed may release, wherever it is lifted.
  if (!pointerHolding_ || e.pointerId != holdingPointer_) return;
  pointerHolding_ = false;
  OnReleasePower();
}
