#include "core/scenes/LaunchSceneLoader.h"

#include "core/scenes/SceneHandlerManager.h"

void LaunchSceneLoader::Start() {
  SceneHandlerManager* scenes = SceneHandlerManager::Instance.get();
  if (!scenes || !firstDestination) {
    eng::Log::Error("<color=red>CANNOT LEAVE THE LAUNCH SCENE</color>: no scene handler or no destination");
    return;
  }
  scenes->SetNextScene(firstDestination.get());
  scenes->ProcessToNextScene();
}
