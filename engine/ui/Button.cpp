/*
 * Pointer clicks and content calls share one path, which tests interactability before either event
 * fires.
 */
#include "engine/ui/Button.h"

namespace eng {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClickAuthored.Invoke();
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

}  // namespace eng
