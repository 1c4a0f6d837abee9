#include "ui/GeneralCanvasManager.h"

#include "ui/hud/UIPlayerToolSelection.h"

void GeneralCanvasManager::Awake() { eng::ClaimSceneSingleton(this, instance); }

void GeneralCanvasManager::Reflect(eng::FieldList<GeneralCanvasManager>& f) {
  f.Field("playerToolSelectionTemplate", &GeneralCanvasManager::playerToolSelectionTemplate)
      .Field("currentPlayerToolSelection", &GeneralCanvasManager::currentPlayerToolSelection)
      .Callable("OpenToolSelection", &GeneralCanvasManager::OpenToolSelection);
}

void GeneralCanvasManager::OpenToolSelection() {
  if (!currentPlayerToolSelection) {
    eng::GameObject* made =
        playerToolSelectionTemplate.empty() ? nullptr : eng::Instantiate(playerToolSelectionTemplate, &transform());
    if (made) currentPlayerToolSelection = made->GetComponent<UIPlayerToolSelection>();
    if (!currentPlayerToolSelection) {
      eng::Log::Warning("GeneralCanvasManager: no tool wheel to open");
      return;
    }
  }
  currentPlayerToolSelection->gameObject()->SetActive(true);
  RaisePanelOpened();
}

void GeneralCanvasManager::Missing(const char* panel) {
  eng::Log::Warning(std::string("GeneralCanvasManager: the ") + panel + " panel is not in this game yet");
}
