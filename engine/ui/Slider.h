#pragma once
// A value between minValue and maxValue, set by pressing or dragging along
// the slider's rectangle, with an optional fill rectangle and handle that
// follow the value.
#include "engine/runtime/Event.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public PointerDownHandler, public DragHandler, public LayoutController {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Event<float> onValueChanged;
  SceneEvent onValueChangedAuthored;  // "onValueChanged" in content

  // Always within the range (and whole when wholeNumbers).
  float value() const { return Constrain(value_); }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void ApplyLayout() override;
  LayoutController* layoutController() override { return this; }

  static void Reflect(FieldList<Slider>& f);

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void FollowPointer(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace eng

DINO_ENUM_NAMES(eng::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
