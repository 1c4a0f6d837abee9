/*
 * Ties each UI component class to the name content uses for it, in one function that must run
 * before such content is loaded.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/runtime/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CircularScrollList.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

// The strings are what content refers to, so renaming a class must leave its string alone.
void RegisterUiTypes() {
  // UiSystem's walk skips an object without this component, along with everything below it.
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Label>("Label");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<RectMask>("RectMask");
  ComponentRegistry::Register<CircularScrollList>("CircularScrollList");
  // The three layout groups are separate types, each needing its own entry.
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  // May stand before or after a layout group on the same object, since UiSystem::RebuildLayout
  // moves the fitter ahead.
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace eng
