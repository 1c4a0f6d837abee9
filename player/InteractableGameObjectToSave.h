#pragma once
// A scene area's one-time objects (chests, gifts) and whether each has been
// claimed, kept in the save under "gameObjects" + saveID so a claimed
// object stays claimed on every later visit.
#include <string>
#include <vector>

#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"

// One claimable object as authored in the scene; its id and status are
// what is saved (an InteractableToSave record).
struct InteractableToSaveEntry {
  eng::Handle<eng::GameObject> gameObject;
  std::string idInteractable;
  bool statusClaimed = false;
  // Raised at load for an object already claimed (the scene hides it).
  eng::SceneEvent OnLoadedStatusClaimed;

  void LoadInitialize(bool isClaimed) {
    if (isClaimed) OnLoadedStatusClaimed.Invoke();
  }
  static void Reflect(eng::FieldList<InteractableToSaveEntry>& f) {
    f.Field("gameObject", &InteractableToSaveEntry::gameObject)
        .Field("idInteractable", &InteractableToSaveEntry::idInteractable)
        .Field("statusClaimed", &InteractableToSaveEntry::statusClaimed)
        .Field("OnLoadedStatusClaimed", &InteractableToSaveEntry::OnLoadedStatusClaimed);
  }
};

class InteractableGameObjectToSave : public eng::Component {
 public:
  std::string saveID;
  std::vector<InteractableToSaveEntry> interactableToSaves;

  void SaveGameObjects(eng::GameObject* object, bool isClaimed);
  void SaveGameObjects();
  void Load();
  void InitializeLoadedClaimedStatus();
  bool IsClaimed(const eng::GameObject* object) const;

  void Start() override;
  static void Reflect(eng::FieldList<InteractableGameObjectToSave>& f);
};

// On a claimable object: the scene calls SetIsClaim once it is claimed.
class InteractableClaimStatus : public eng::Component {
 public:
  eng::Handle<InteractableGameObjectToSave> interactableGameObjectToSave;
  bool isClaimed = false;
  eng::SceneEvent OnClaimedStatus;

  void SetIsClaim();
  bool GetClaimStatus() const { return isClaimed; }
  static void Reflect(eng::FieldList<InteractableClaimStatus>& f);
};
