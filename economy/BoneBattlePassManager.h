#pragma once
// The bones of one scene: which were picked, so each bone pays its
// battle-pass points once. The flags are stored per scene, in the order of
// `bonesInScene`.
#include <vector>

#include "core/data/ScenePortalSO.h"
#include "engine/runtime/Runtime.h"

class SaveManager;
class SceneHandlerManager;
class PickableBoneBattlePassPoin;

struct BonePickedStatus {
  eng::Handle<eng::GameObject> bone;
  bool picked = false;
};

class BoneBattlePassManager : public eng::Component {
 public:
  eng::Handle<SaveManager> saveManager;
  eng::Handle<SceneHandlerManager> sceneManager;
  eng::AssetRef<ScenePortalSO> sceneData;
  std::vector<eng::Handle<eng::GameObject>> bonesInScene;
  std::vector<BonePickedStatus> boneStatus;
  std::vector<bool> boneLoaded;

  void LoadBones();
  void SaveBones();
  void OnPicked(PickableBoneBattlePassPoin* bone);
  void Initialize();
  void InitializeBoneStatus();
  void SubsPickedEvent();

  void Start() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<BoneBattlePassManager>& f);

 private:
  std::string SceneName() const;
  std::vector<std::pair<eng::Handle<PickableBoneBattlePassPoin>, eng::Subscription>> subs_;
};
