/*
 * Mirrors a HUD widget into a stick of the input layer. Sync runs on enable and in every
 * LateUpdate: it adds the stick if needed, copies the widget's rectangle and visibility to it,
 * then moves the knob by the stick's value. Disabling only hides the stick, and destroying the
 * widget removes it.
 */
#include "ui/hud/UIOnScreenStick.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

void UIOnScreenStick::Reflect(eng::FieldList<UIOnScreenStick>& f) {
  f.Field("controlName", &UIOnScreenStick::controlName)
      .Field("horizontalAxis", &UIOnScreenStick::horizontalAxis)
      .Field("verticalAxis", &UIOnScreenStick::verticalAxis)
      .Field("knob", &UIOnScreenStick::knob);
}

eng::OnScreenStick* UIOnScreenStick::stick() const {
  // Looks the stick up by name each time and keeps no pointer. Before this widget has added one,
  // it reports none, even if the name is already in use.
  return added_ ? eng::Input::Get().FindStick(controlName) : nullptr;
}

void UIOnScreenStick::OnEnable() { Sync(); }

void UIOnScreenStick::OnDisable() {
  if (eng::OnScreenStick* s = stick()) s->SetVisible(false);
  // Sync no longer runs while disabled, so the knob is centred here.
  if (eng::RectTransform* k = knob.get()) k->anchoredPosition = {0, 0};
}

void UIOnScreenStick::OnDestroy() {
  if (added_) eng::Input::Get().RemoveControl(controlName);
  added_ = false;
}

void UIOnScreenStick::LateUpdate() { Sync(); }

void UIOnScreenStick::Sync() {
  auto* rect = GetComponent<eng::RectTransform>();
  if (!rect) return;
  eng::Input& input = eng::Input::Get();
  eng::UiRect r = rect->screenRect();
  eng::ScreenRect screen{r.x, r.y, r.width, r.height};
  eng::OnScreenStick* s = stick();
  if (!s) {
    // Added under controlName, which must not change afterwards, since lookup and removal use it.
    s = &input.AddStick(controlName, screen, horizontalAxis, verticalAxis);
    added_ = true;
  }
  s->SetRect(screen);
  // The stick follows what the player sees: a HUD faded out or switched
  // off takes no presses, and a press held while it goes is cancelled.
  eng::CanvasGroup::State group = eng::CanvasGroup::Effective(gameObject());
  // An alpha of 0.01 or less counts as hidden, so a nearly finished fade already stops presses.
  s->SetVisible(gameObject()->activeInHierarchy() && group.alpha > 0.01f && group.blocksRaycasts);
  s->SetInteractable(group.interactable);
  if (eng::RectTransform* k = knob.get()) {
    const eng::Canvas* canvas = rect->rootCanvas();
    float scale = canvas ? canvas->effectiveScaleFactor() : 1.0f;
    eng::Vec2 v = s->value();
    // The radius is in screen pixels and the knob moves in canvas units. With radius 120 and scale
    // 2, travel is 60, so a value of (0.5, 1) puts the knob at (30, -60). A scale of zero or less
    // is treated as 1 to avoid a bad division.
    float travel = s->radius() / (scale > 0 ? scale : 1.0f);
    // UI y grows downward; stick up is +vertical.
    k->anchoredPosition = {v.x * travel, -v.y * travel};
  }
}
