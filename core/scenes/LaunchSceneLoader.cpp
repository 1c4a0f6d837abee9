/*
 * Picks the portal to leave through and hands it to the scene handler, whose Instance must be
 * claimed before Start runs here.
 */
#include "core/scenes/LaunchSceneLoader.h"

#include "core/scenes/SceneHandlerManager.h"

void LaunchSceneLoader::Start() {
  SceneHandlerManager* scenes = SceneHandlerManager::Instance.get();
  // firstDestination is required even when an override is given, because it is the fallback.
  if (!scenes || !firstDestination) {
    eng::Log::Error("<color=red>CANNOT LEAVE THE LAUNCH SCENE</color>: no scene handler or no destination");
    return;
  }
  const ScenePortalSO* destination = firstDestination.get();
  if (!destinationOverride.empty()) {
    const ScenePortalSO* asked = nullptr;
    // The scan does not stop at a match, so the last matching portal wins.
    for (const ScenePortalSO* p : eng::AssetDatabase::Get().All<ScenePortalSO>())
      if (p->sceneName == destinationOverride) asked = p;
    if (asked)
      destination = asked;
    else
      eng::Log::Warning("No destination leads to '" + destinationOverride + "'; going to the first destination");
  }
  scenes->SetNextScene(destination);
  scenes->ProcessToNextScene();
}
