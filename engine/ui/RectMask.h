#pragma once
// Clips everything below this object to its rectangle, for drawing and for
// hit tests (a scrolled-away list row can be neither seen nor tapped).
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/UiComponent.h"

namespace eng {

class RectMask : public UiComponent {
 public:
  unsigned uiRoles() const override { return kMask; }
  static void Reflect(FieldList<RectMask>&) {}
};

}  // namespace eng
