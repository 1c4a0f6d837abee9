#include "economy/BoneBattlePassManager.h"

#include "core/save/ClaimSave.h"
#include "core/save/SaveManager.h"
#include "core/scenes/SceneHandlerManager.h"
#include "player/WorldPickups.h"

void BoneBattlePassManager::Reflect(eng::FieldList<BoneBattlePassManager>& f) {
  f.Field("sceneData", &BoneBattlePassManager::sceneData).Field("bonesInScene", &BoneBattlePassManager::bonesInScene);
}

std::string BoneBattlePassManager::SceneName() const { return sceneData ? sceneData->sceneName : std::string(); }

void BoneBattlePassManager::Start() {
  // Must come before LoadBones, which reads this handle. OnDisable also takes an empty handle as
  // the sign that nothing was loaded.
  saveManager = SaveManager::Instance;
  sceneManager = SceneHandlerManager::Instance;
  LoadBones();
  SubsPickedEvent();
}

void BoneBattlePassManager::InitializeBoneStatus() {
  boneStatus.clear();
  for (const auto& b : bonesInScene) boneStatus.push_back({b, false});
}

void BoneBattlePassManager::LoadBones() {
  SaveManager* save = saveManager.get();
  boneLoaded = save ? save->LoadBonesObject(SceneName()) : std::vector<bool>();
  InitializeBoneStatus();
  // Stops at the shorter list: with 5 bones and 3 saved flags, bones 0 to 2 take theirs and bones
  // 3 and 4 stay unpicked.
  for (size_t i = 0; i < boneStatus.size() && i < boneLoaded.size(); ++i) boneStatus[i].picked = boneLoaded[i];
  Initialize();
}

void BoneBattlePassManager::Initialize() {
  for (const auto& s : boneStatus)
    if (eng::GameObject* bone = s.bone.get()) bone->SetActive(!s.picked);
}

void BoneBattlePassManager::SubsPickedEvent() {
  for (const auto& b : bonesInScene) {
    eng::GameObject* go = b.get();
    PickableBoneBattlePassPoin* bone = go ? go->GetComponent<PickableBoneBattlePassPoin>() : nullptr;
    if (!bone) continue;
    eng::Subscription id = bone->OnPicked.Subscribe([this](PickableBoneBattlePassPoin* p) { OnPicked(p); }, this);
    // The id is kept beside its bone so OnDisable can unsubscribe; the callback captures this and
    // must not outlive the manager.
    subs_.emplace_back(eng::Handle<PickableBoneBattlePassPoin>(bone), id);
  }
}

void BoneBattlePassManager::OnPicked(PickableBoneBattlePassPoin* bone) {
  if (!bone) return;
  // The bone's points were added just before it reported the pick, and ask
  // for no save; they go to the store in the same frame's write as its
  // flag, so a game closed now can neither lose them nor let the bone pay
  // again.
  ClaimSave claim({SaveAreaId::Currency});
  for (auto& s : boneStatus)
    if (s.bone.get() == bone->gameObject()) {
      s.picked = true;
      break;
    }
  SaveBones();
}

void BoneBattlePassManager::SaveBones() {
  SaveManager* save = saveManager.get();
  if (!save) return eng::Log::DebugWarning("CANNOT SAVE BONES, THERE IS NO SAVE MANAGER");
  std::vector<bool> flags;
  flags.reserve(boneStatus.size());
  for (const auto& s : boneStatus) flags.push_back(s.picked);
  save->SaveBonesObject(SceneName(), flags);
}

void BoneBattlePassManager::OnDisable() {
  // Only a manager that loaded its flags may write them back.
  if (!saveManager.get()) return;
  SaveBones();
  for (auto& [bone, id] : subs_)
    if (PickableBoneBattlePassPoin* b = bone.get()) b->OnPicked.Unsubscribe(id);
  subs_.clear();
}
