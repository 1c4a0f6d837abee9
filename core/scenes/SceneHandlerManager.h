#pragma once
// Moves the player between scenes behind a loading screen: a destination is
// selected first, then the change shows the screen, waits, loads, tells the
// listeners, waits and hides the screen.
#include <string>

#include "core/data/ScenePortalSO.h"
#include "engine/runtime/Runtime.h"

class SceneHandlerManager : public eng::Component {
 public:
  static inline eng::Handle<SceneHandlerManager> Instance;
  static constexpr const char* kHomeSceneName = "Parvo Scene";

  eng::AssetRef<ScenePortalSO> currentScene;
  std::string nextSceneToGo;
  eng::AssetRef<ScenePortalSO> nextSceneToGoData;
  // The full-screen loading view, a child kept with the manager.
  eng::Handle<eng::GameObject> loadingScreen;
  eng::Event<const ScenePortalSO*> OnSceneChanged;

  const ScenePortalSO* GetCurrentScene() const { return currentScene.get(); }
  const ScenePortalSO* GetSelectedSceneToGo() const { return nextSceneToGoData.get(); }
  int GetNextSceneEnergyCost() const { return nextSceneToGoData ? nextSceneToGoData->energyCost : 0; }

  void SetNextScene(const ScenePortalSO* data);
  void ProcessToNextScene();

  void Awake() override;
  static void Reflect(eng::FieldList<SceneHandlerManager>& f);

 private:
  eng::Routine LoadingRoutine();
  void ShowLoadingScreen(bool show);
};
