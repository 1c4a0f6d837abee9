#pragma once
// In the launch scene: once the managers there have started, travels to the
// first playable scene behind the loading screen.
#include "core/data/ScenePortalSO.h"
#include "engine/runtime/Runtime.h"

class LaunchSceneLoader : public eng::Component {
 public:
  eng::AssetRef<ScenePortalSO> firstDestination;
  // A destination scene asked for on the command line; it replaces
  // firstDestination when a portal leads there.
  static inline std::string destinationOverride;

  void Start() override;
  static void Reflect(eng::FieldList<LaunchSceneLoader>& f) {
    f.Field("firstDestination", &LaunchSceneLoader::firstDestination);
  }
};
