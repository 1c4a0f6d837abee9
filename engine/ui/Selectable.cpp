/*
 * Fills an unset target graphic from the widget's own object and combines the conditions under
 * which it may act.
 */
#include "engine/ui/Selectable.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Effective(gameObject()).interactable;
}

}  // namespace eng
