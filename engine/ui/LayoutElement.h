#pragma once
// Overrides what a layout group measures for one child, or takes the child
// out of layout. PreferredLayoutSize is what groups and fitters measure:
// the element's preferred sizes where set, else a layout group's measured
// size, else a graphic's own (a label's text), else the current size.
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/runtime/Math.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class RectTransform;

class LayoutElement : public UiComponent {
 public:
  unsigned uiRoles() const override { return kLayoutElement; }
  float preferredWidth = -1;  // negative = not set
  float preferredHeight = -1;
  bool ignoreLayout = false;

  static void Reflect(FieldList<LayoutElement>& f) {
    f.Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout);
  }
};

// widthLimit > 0 lets wrapping text measure its height for that width.
Vec2 PreferredLayoutSize(const RectTransform& rt, float widthLimit = -1);
// Whether a child takes part in its parent's layout.
bool InLayout(const RectTransform& rt);

}  // namespace eng
