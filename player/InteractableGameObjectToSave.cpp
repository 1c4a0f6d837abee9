/*
 * Restores and records which one-time objects have been claimed. At start the stored statuses are
 * merged into the authored entries by id, and then entries that ended up claimed raise their
 * loaded event. A later claim comes in through InteractableClaimStatus::SetIsClaim, finds its
 * entry by game object rather than by id, and writes the list back under saveID.
 */
#include "player/InteractableGameObjectToSave.h"

#include "core/save/SaveManager.h"

void InteractableGameObjectToSave::Reflect(eng::FieldList<InteractableGameObjectToSave>& f) {
  f.Field("saveID", &InteractableGameObjectToSave::saveID)
      .Field("interactableToSaves", &InteractableGameObjectToSave::interactableToSaves);
}

void InteractableClaimStatus::Reflect(eng::FieldList<InteractableClaimStatus>& f) {
  f.Field("interactableGameObjectToSave", &InteractableClaimStatus::interactableGameObjectToSave)
      .Field("isClaimed", &InteractableClaimStatus::isClaimed)
      .Field("OnClaimedStatus", &InteractableClaimStatus::OnClaimedStatus)
      .Callable("SetIsClaim", &InteractableClaimStatus::SetIsClaim);
}

void InteractableGameObjectToSave::Start() {
  // Load must come first: the events raised by the next call depend on the statuses it has just
  // merged.
  Load();
  InitializeLoadedClaimedStatus();
}

void InteractableGameObjectToSave::Load() {
  SaveManager* save = SaveManager::Instance.get();
  // Without a save manager the authored statuses stand, and Start still raises events from them.
  if (!save) return;
  std::vector<InteractableToSave> authored;
  for (const auto& e : interactableToSaves) authored.push_back({e.idInteractable, e.statusClaimed});
  const std::vector<InteractableToSave> stored = save->LoadGameObjects(saveID, authored);
  // Stored ids that no authored entry has are ignored; authored entries
  // missing from the store keep their authored status.
  for (auto& e : interactableToSaves)
    for (const auto& s : stored)
      if (s.idInteractable == e.idInteractable) e.statusClaimed = s.statusClaimed;
}

void InteractableGameObjectToSave::InitializeLoadedClaimedStatus() {
  for (auto& e : interactableToSaves) e.LoadInitialize(e.statusClaimed);
}

bool InteractableGameObjectToSave::IsClaimed(const eng::GameObject* object) const {
  for (const auto& e : interactableToSaves)
    if (e.gameObject.get() == object) return e.statusClaimed;
  // An object that no entry lists counts as unclaimed.
  return false;
}

void InteractableGameObjectToSave::SaveGameObjects(eng::GameObject* object, bool isClaimed) {
  for (auto& e : interactableToSaves)
    if (e.gameObject.get() == object) e.statusClaimed = isClaimed;
  // Writes the full list, not just the changed entry, and does so even when no entry matched the
  // object.
  SaveGameObjects();
}

void InteractableGameObjectToSave::SaveGameObjects() {
  SaveManager* save = SaveManager::Instance.get();
  if (!save) return;
  std::vector<InteractableToSave> list;
  for (const auto& e : interactableToSaves) list.push_back({e.idInteractable, e.statusClaimed});
  save->SaveGameObjects(saveID, list);
}

void InteractableClaimStatus::SetIsClaim() {
  isClaimed = true;
  // The claim is stored before the event is raised, so a listener that asks the owner already sees
  // it. Without an owner the event still fires but nothing is saved.
  if (InteractableGameObjectToSave* owner = interactableGameObjectToSave.get())
    owner->SaveGameObjects(gameObject(), true);
  OnClaimedStatus.Invoke();
}
