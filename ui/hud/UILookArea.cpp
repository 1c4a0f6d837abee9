#include "ui/hud/UILookArea.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

void UILookArea::Sync() {
  auto* rect = GetComponent<eng::RectTransform>();
  if (!rect) return;
  eng::UiRect r = rect->screenRect();
  // An empty area would mean the whole screen to the input layer.
  if (r.empty()) r = {0, 0, 1, 1};
  eng::Input::Get().SetLookArea({r.x, r.y, r.width, r.height});
}

void UILookArea::OnDisable() {
  // Nowhere: a one-pixel corner no drag starts in.
  eng::Input::Get().SetLookArea({-2, -2, 1, 1});
}
