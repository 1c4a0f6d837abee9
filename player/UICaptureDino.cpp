/*
 * Connects the capture button and its displays to the lasso. Presses arrive either through the
 * pointer callbacks or through the fire button built by GetShotButton, and both end in OnHoldHover
 * and OnReleaseHover. In the other direction, the lasso's ready and cooldown events switch the
 * button, and the repair event redraws the durability. The sources subscribed to are remembered,
 * so that changing the lasso or destroying the HUD removes the right subscriptions.
 */
#include "player/UICaptureDino.h"

#include <cstdio>

#include "core/data/DinoDataSO.h"
#include "core/notifications/NotificationManager.h"
#include "player/LassoManager.h"
#include "player/PlayerDataManager.h"
#include "player/UICapturingChance.h"

void UICaptureDino::Awake() {
  if (!canvasGroupBtnCapture && btnCapture) canvasGroupBtnCapture = btnCapture->GetComponent<eng::CanvasGroup>();
}

void UICaptureDino::OnEnable() { SetLassoHealth(); }

void UICaptureDino::Start() {
  if (LassoManager* lasso = lassoManager.get()) SetLassoManager(lasso);
  if (PlayerDataManager* data = PlayerDataManager::instance.get()) {
    repairSub_ = data->OnLassoRepaired.Subscribe([this] { SetLassoHealth(); }, this);
    subscribedData_ = data;
  }
  // A HUD shown from the start drew the durability before the save was loaded.
  SetLassoHealth();
}

void UICaptureDino::SetLassoManager(LassoManager* lasso) {
  // Passing the lasso already subscribed to changes nothing, so Start can't subscribe twice if
  // SetLassoManager was called before it.
  if (!lasso || subscribedLasso_.get() == lasso) return;
  if (LassoManager* old = subscribedLasso_.get()) {
    old->OnReadyToUse.Unsubscribe(readySub_);
    old->OnCoolingDown.Unsubscribe(coolingSub_);
  }
  lassoManager = lasso;
  subscribedLasso_ = lasso;
  readySub_ = lasso->OnReadyToUse.Subscribe([this] { LassoReadyToUse(); }, this);
  coolingSub_ = lasso->OnCoolingDown.Subscribe([this](float left) { LassoOnCoolingdown(left); }, this);
}

void UICaptureDino::OnDestroy() { Unsubscribe(); }

void UICaptureDino::Unsubscribe() {
  // Each removal stands alone: a source already gone skips only its own.
  if (LassoManager* lasso = subscribedLasso_.get()) {
    lasso->OnReadyToUse.Unsubscribe(readySub_);
    lasso->OnCoolingDown.Unsubscribe(coolingSub_);
  }
  if (PlayerDataManager* data = subscribedData_.get()) data->OnLassoRepaired.Unsubscribe(repairSub_);
  subscribedLasso_ = nullptr;
  subscribedData_ = nullptr;
}

void UICaptureDino::OnHoldHover() {
  LassoManager* lasso = lassoManager.get();
  // The fire button may still be handed to the lasso after it is put away;
  // a hidden capture button takes no press.
  if (!lasso || !isActiveAndEnabled()) return;
  // The press goes to the lasso and OnStartHovering is raised only when it is ready; otherwise a
  // warning appears if durability is the cause, and a press refused for another reason stays
  // silent.
  if (lasso->IsLassoReadyToUse()) {
    lasso->OnHoldLasso();
    OnStartHovering.Invoke();
    return;
  }
  const PlayerDataManager* data = PlayerDataManager::instance.get();
  if (data && !data->IsLassoUseable())
    if (NotificationManager* toasts = NotificationManager::instance.get())
      toasts->AddWarningToQueue("Kehabisan Energi Lasso");
}

void UICaptureDino::OnReleaseHover() {
  // Unlike the press, a release has no check for readiness or visibility, so one that comes after
  // the HUD was hidden still reaches the lasso.
  if (LassoManager* lasso = lassoManager.get()) lasso->OnReleaseLasso();
  OnReleaseHovering.Invoke();
}

eng::ShotButton UICaptureDino::GetShotButton() {
  // The controller may keep these callbacks after the HUD is destroyed, so they hold a handle and
  // check it rather than capture this.
  eng::Handle<UICaptureDino> self = this;
  eng::ShotButton b;
  b.onPress = [self] {
    if (UICaptureDino* hud = self.get()) hud->OnHoldHover();
  };
  b.onRelease = [self] {
    if (UICaptureDino* hud = self.get()) hud->OnReleaseHover();
  };
  return b;
}

void UICaptureDino::SetLassoHealth() {
  const PlayerDataManager* data = PlayerDataManager::instance.get();
  if (!data) return;
  const int current = data->lassoCurrentHealth;
  const int max = data->lassoMaxHealth;
  // Durability 15 of 20 fills the bar to 0.75 and reads 15/20. Testing for 0 first avoids dividing
  // 0 by 0 when the maximum is 0 too.
  if (eng::Image* bar = uiLassoHealth.get())
    bar->SetFillAmount(current == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(max));
  if (eng::Label* text = textLassoHealth.get()) text->SetText(std::to_string(current) + "/" + std::to_string(max));
}

void UICaptureDino::LassoReadyToUse() {
  if (eng::Label* text = textCooldownDuration.get()) text->gameObject()->SetActive(false);
  if (eng::Button* btn = btnCapture.get()) btn->interactable = true;
  // The button's interactable flag and blocksRaycasts change together, here and in
  // LassoOnCoolingdown; a change to one method needs its counterpart in the other.
  if (eng::CanvasGroup* group = canvasGroupBtnCapture.get()) group->blocksRaycasts = true;
}

void UICaptureDino::LassoOnCoolingdown(float secondsLeft) {
  if (eng::Label* text = textCooldownDuration.get()) {
    text->gameObject()->SetActive(true);
    char buf[32];
    // One decimal is shown, so 2.34 seconds reads 2.3.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(secondsLeft));
    text->SetText(buf);
  }
  if (eng::Button* btn = btnCapture.get()) btn->interactable = false;
  if (eng::CanvasGroup* group = canvasGroupBtnCapture.get()) group->blocksRaycasts = false;
}

void UICaptureDino::ShowCaptureChance(const DinoDataSO* data, float chance, const eng::Object* target) {
  UICapturingChance* panel = uICapturingChance.get();
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  panel->SetCapture(data, chance, target);
}

void UICaptureDino::HideCaptureChance() {
  if (UICapturingChance* panel = uICapturingChance.get()) panel->gameObject()->SetActive(false);
}

bool UICaptureDino::PressIsOnButton(const eng::PointerEventData& e) const {
  const eng::Button* btn = btnCapture.get();
  const eng::GameObject* hit = e.pointerCurrentRaycast.get();
  if (!btn || !hit || !btn->IsInteractable()) return false;
  // The raycast may land on a child of the button, such as a label, which counts as the button
  // too.
  return hit == btn->gameObject() || hit->transform().IsChildOf(&btn->transform());
}

void UICaptureDino::OnPointerDown(eng::PointerEventData& e) {
  // One pointer owns the hold: a second finger is ignored until the first lifts.
  if (pointerHolding_ || !PressIsOnButton(e)) return;
  pointerHolding_ = true;
  holdingPointer_ = e.pointerId;
  OnHoldHover();
}

void UICaptureDino::OnPointerUp(eng::PointerEventData& e) {
  // Only the pointer that began the hold can end it, wherever it is lifted, so the position isn't
  // tested again.
  if (!pointerHolding_ || e.pointerId != holdingPointer_) return;
  pointerHolding_ = false;
  OnReleaseHover();
}

void UICaptureDino::Reflect(eng::FieldList<UICaptureDino>& f) {
  f.Field("lassoManager", &UICaptureDino::lassoManager)
      .Field("uICapturingChance", &UICaptureDino::uICapturingChance)
      .Field("btnCapture", &UICaptureDino::btnCapture)
      .Field("canvasGroupBtnCapture", &UICaptureDino::canvasGroupBtnCapture)
      .Field("textCooldownDuration", &UICaptureDino::textCooldownDuration)
      .Field("uiLassoHealth", &UICaptureDino::uiLassoHealth)
      .Field("textLassoHealth", &UICaptureDino::textLassoHealth)
      .Field("OnStartHovering", &UICaptureDino::OnStartHovering)
      .Field("OnReleaseHovering", &UICaptureDino::OnReleaseHovering)
      .Field("OnStartCapturing", &UICaptureDino::OnStartCapturing)
      .Field("OnDoneCapturing", &UICaptureDino::OnDoneCapturing);
}
