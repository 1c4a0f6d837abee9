#pragma once
// Sizes its own rectangle to what its content needs (a layout group's
// preferred size, or a label's text), per axis. Typical use: the content
// of a scroll view growing with its rows.
#include "engine/runtime/Component.h"
#include "engine/runtime/Fields.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/UiComponent.h"

namespace eng {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public UiComponent, public LayoutController {
 public:
  LayoutController* layoutController() override { return this; }
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void ApplyLayout() override;

  static void Reflect(FieldList<ContentSizeFitter>& f) {
    f.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
  }
};

}  // namespace eng

DINO_ENUM_NAMES(eng::FitMode, "Unconstrained", "PreferredSize")
