/*
 * Keeps a number within a range and shows it by moving the anchors of the fill and handle. Pointer
 * presses and drags become a fraction along the slider's rectangle, then a value, and end in Set,
 * as code changes do. Set constrains the value, updates the anchors and only then tells listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace eng {

void Slider::Reflect(FieldList<Slider>& f) {
  // The value field binds to value_ itself, so a write through it bypasses Set; value() applies
  // the limits when read.
  f.Inherit<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChangedAuthored)
      .Field("value", &Slider::value_);
}

float Slider::Constrain(float v) const {
  // The bounds may be given in either order, while the clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  // A value that is not a number is refused; the slider keeps its value.
  if (std::isnan(v)) return;
  // Read through value(), so a stored number outside the current range is compared in its
  // constrained form.
  float before = value();
  value_ = Constrain(v);
  // Layout runs even when the value is unchanged, and before the events, so listeners find the
  // fill and handle already moved.
  ApplyLayout();
  if (notify && value_ != before) {
    onValueChangedAuthored.Invoke();
    onValueChanged.Invoke(value_);
  }
}

float Slider::normalizedValue() const {
  // An empty range has no fraction to compute, so it counts as the start.
  if (maxValue == minValue) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

void Slider::FollowPointer(const PointerEventData& e) {
  RectTransform* rt = UiRectOf(gameObject());
  Vec2 local;
  if (!rt || !rt->ScreenPointToLocalPoint(e.position, local)) return;
  UiRect r = rt->rect();
  float t = 0;
  switch (direction) {
    case SliderDirection::LeftToRight:
      // With r.x -100, width 200 and local.x 50, t is 0.75; a range of 0 to 10 then gives 7.5.
      t = (local.x - r.x) / r.width;
      break;
    case SliderDirection::RightToLeft:
      t = 1 - (local.x - r.x) / r.width;
      break;
    case SliderDirection::TopToBottom:
      t = (local.y - r.y) / r.height;
      break;
    case SliderDirection::BottomToTop:
      t = 1 - (local.y - r.y) / r.height;
      break;
  }
  // A rectangle with no width or height divides by zero; the infinite or NaN result is dropped and
  // the value stays.
  if (std::isfinite(t)) SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (e.button == 0 && IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  // Interactability is checked on each drag event, so a slider disabled mid-drag stops following.
  if (e.button == 0 && IsInteractable()) FollowPointer(e);
}

void Slider::ApplyLayout() {
  float t = normalizedValue();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  int a = horizontal ? 0 : 1;
  // UI y grows downwards, so "bottom to top" starts at anchor 1.
  float from = reversed ? 1 - t : 0, to = reversed ? 1 : t;
  // The fill spans from the starting edge to the value. For RightToLeft at t 0.25 its anchors run
  // from 0.75 to 1, and the handle sits at 0.75.
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin[a] = from;
    fill->anchorMax[a] = to;
    fill->anchorMin[1 - a] = 0;
    fill->anchorMax[1 - a] = 1;
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1 - t : t;
    // Equal anchors leave the handle's length along this axis to its own sizeDelta.
    handle->anchorMin[a] = handle->anchorMax[a] = at;
    handle->anchorMin[1 - a] = 0;
    handle->anchorMax[1 - a] = 1;
  }
}

}  // namespace eng
