/*
 * Keeps the ever-owned marks in step with the registry of owned dinos. OwnDino and Load both end
 * in a sweep of that registry followed by a save, so a species owned now gets marked even when the
 * call or the saved data left it out. Lookups build the list first if it is empty, so they don't
 * depend on Start having run.
 */
#include "ranch/DinoDexManager.h"

#include "core/save/SaveManager.h"
#include "ranch/PlayerDinoManager.h"

void DinoDexManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void DinoDexManager::Start() {
  if (instance.get() != this) return;
  dinoDatabase = DinoDatabase::instance;
  EnsureEntries();
}

void DinoDexManager::EnsureEntries() {
  if (dinoDexStatus.empty()) Initialize();
}

void DinoDexManager::Initialize() {
  // Falls back to the global database because a lookup can get here before Start has set
  // dinoDatabase. With neither present the list stays empty and the next lookup tries again.
  const DinoDatabase* database = dinoDatabase ? dinoDatabase.get() : DinoDatabase::instance.get();
  if (!database) return;
  dinoDexStatus.clear();
  for (const auto& species : database->allDinoData) {
    if (!species) continue;
    DinoDexEntry entry;
    entry.dinoData = species;
    entry.dinoID = species->dinoID;
    entry.isEverHave = false;
    dinoDexStatus.push_back(std::move(entry));
  }
}

// The pointer leads into the dinoDexStatus vector, so don't hold it across Initialize, which
// clears and refills the list.
DinoDexEntry* DinoDexManager::GetDinoDexStatus(const DinoDataSO* species) {
  EnsureEntries();
  for (auto& entry : dinoDexStatus)
    if (species && entry.dinoData.get() == species) return &entry;
  eng::Log::DebugError((species ? species->dinoName : std::string("null")) + " Not Found On DinoDexStatus");
  return nullptr;
}

bool DinoDexManager::IsEverHave(const DinoDataSO* species) {
  EnsureEntries();
  for (const auto& entry : dinoDexStatus)
    if (species && entry.dinoData.get() == species) return entry.isEverHave;
  return false;
}

void DinoDexManager::MarkOwnedSpecies() {
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  if (!registry) return;
  for (const auto& dino : registry->dinos) {
    if (!dino->data) continue;  // a record of an unknown species has no entry to mark
    if (DinoDexEntry* entry = GetDinoDexStatus(dino->data.get())) entry->isEverHave = true;
  }
}

void DinoDexManager::OwnDino(const DinoDataSO* species) {
  if (DinoDexEntry* entry = GetDinoDexStatus(species)) entry->isEverHave = true;
  MarkOwnedSpecies();
  DebugSave();
}

void DinoDexManager::ReinitializeFromPlayerDinoManager() {
  MarkOwnedSpecies();
  DebugSave();
}

void DinoDexManager::DebugSave() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveDinoDexStatus(true);
}

std::vector<DinoDexStatus> DinoDexManager::GetDexToSave() const {
  return std::vector<DinoDexStatus>(dinoDexStatus.begin(), dinoDexStatus.end());
}

void DinoDexManager::Load(std::vector<DinoDexStatus> items) {
  EnsureEntries();
  for (auto& entry : dinoDexStatus)
    for (const auto& saved : items)
      if (saved.dinoID == entry.dinoID) entry.isEverHave = saved.isEverHave;
  // Has to follow the copying of saved marks: a species saved as false but present in the registry
  // ends up true.
  ReinitializeFromPlayerDinoManager();
}
