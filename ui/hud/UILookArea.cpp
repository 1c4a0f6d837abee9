#include "ui/hud/UILookArea.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "ui/GeneralCanvasManager.h"

void UILookArea::Sync() {
  eng::Input& input = eng::Input::Get();
  GeneralCanvasManager* hub = GeneralCanvasManager::instance.get();
  input.SetLookAllowed(!(hub && hub->IsAnyPanelShown()));
  auto* rect = GetComponent<eng::RectTransform>();
  if (!rect) return;
  eng::UiRect r = rect->screenRect();
  // An empty area would mean the whole screen to the input layer.
  if (r.empty()) r = {0, 0, 1, 1};
  input.SetLookArea({r.x, r.y, r.width, r.height});
}

void UILookArea::OnDisable() {
  // Nowhere: a one-pixel corner no drag starts in.
  eng::Input::Get().SetLookArea({-2, -2, 1, 1});
}
