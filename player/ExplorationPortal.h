#pragma once
// A portal out of the scene: it offers its destinations in the travel
// panel, and the chosen one is loaded (after a companion is picked, when
// the destination asks for one).
#include <vector>

#include "core/data/ScenePortalSO.h"
#include "player/InteractableObject.h"

class SceneHandlerManager;

class ExplorationPortal : public InteractableObject {
 public:
  eng::Handle<SceneHandlerManager> sceneManager;
  std::vector<eng::AssetRef<ScenePortalSO>> destinations;

  void Interact() override { OpenPortalUI(); }
  void OpenPortalUI();
  void GoToDestination(const ScenePortalSO* data);

  void Start() override;
  static void Reflect(eng::FieldList<ExplorationPortal>& f);
};
