/*
 * Holds the owned dinos as shared records and adds, removes, finds and reloads them. Adding fills
 * a record, puts it in the list and then saves; loading replaces the whole list, links each record
 * to its species again and, after a short delay, clears stale pen and farm flags. When a save
 * fails after an add or a removal, the failure is logged and the change in memory stands.
 */
#include "ranch/PlayerDinoManager.h"

#include <algorithm>
#include <exception>

#include "core/databases/DinoDatabase.h"
#include "core/save/SaveManager.h"
#include "core/settings/LoadLocalize.h"
#include "ranch/DinoAssistManager.h"
#include "ranch/DinoDexManager.h"

namespace {
const char* kSaveFailed = "Failed to Save Player Dino";

// Throws rather than returning null, so a missing manager ends up in the same catch blocks as a
// failed save.
SaveManager& RequireSaveManager() {
  SaveManager* save = SaveManager::Instance.get();
  if (!save) throw std::runtime_error("no save manager");
  return *save;
}
}  // namespace

void PlayerDinoManager::Reflect(eng::FieldList<PlayerDinoManager>& f) {
  f.Field("messageDietTypeWrong", &PlayerDinoManager::messageDietTypeWrong)
      .Field("messageFullHunger", &PlayerDinoManager::messageFullHunger)
      .Field("dietVegetarian", &PlayerDinoManager::dietVegetarian)
      .Field("dietCarnivor", &PlayerDinoManager::dietCarnivor);
}

void PlayerDinoManager::Awake() {
  // An instance that loses the claim stops here and does not install the name source.
  if (!eng::ClaimPersistentSingleton(this, instance)) return;
  DinoDataSO::dietNameSource = [](DinoDietType diet) {
    PlayerDinoManager* registry = instance.get();
    // The registry is looked up on each call, so the callback holds no pointer that could go
    // stale. Without one the plain enum name is returned, and & 1 keeps the index at 0 or 1.
    return registry ? registry->GetDietName(diet) : std::string(eng::EnumNames<DinoDietType>::names()[int(diet) & 1]);
  };
}

void PlayerDinoManager::OnDestroy() {
  // A duplicate being destroyed leaves the source alone while the real registry lives.
  // WasDestroyed covers a handle that no longer resolves during teardown.
  if (instance.get() == this || instance.WasDestroyed()) DinoDataSO::dietNameSource = nullptr;
}

void PlayerDinoManager::AddDino(const DinoDataSO* species, OwnedDinoPtr& dino) {
  // Cleared first, so a refused call cannot leave the caller holding an older record.
  dino = nullptr;
  if (!species) {
    eng::Log::DebugWarning("CANNOT ADD DINO: NO SPECIES");
    return;
  }
  dino = std::make_shared<OwnedDino>();
  dino->stringLength = 10;
  dino->data = eng::AssetRef<DinoDataSO>(species);
  dino->isEverMet = true;
  dino->isHaveTamed = true;
  dino->SetDefaultStat();
  // The record goes into the list before anything is saved, so every save
  // below already holds it.
  dinos.push_back(dino);
  dino->SetIsTamed();
  // Each saving step has its own try block, so a failure in one still lets the next ones run.
  try {
    RequireSaveManager().SavePlayerDino(true);
  } catch (const std::exception&) {
    eng::Log::DebugWarning(kSaveFailed);
  }
  try {
    DinoDexManager* dex = DinoDexManager::instance.get();
    if (!dex) throw std::runtime_error("no dino dex");
    dex->OwnDino(species);
  } catch (const std::exception&) {
    eng::Log::DebugWarning("Failed Set Own Dino On DinoDex");
  }
  try {
    WriteOwnedDinosNow();
    RequireSaveManager().Save(true);
  } catch (const std::exception&) {
    eng::Log::DebugWarning(kSaveFailed);
  }
}

void PlayerDinoManager::AddEvoDino(const OwnedDinoPtr& source, OwnedDinoPtr& newDino) {
  newDino = nullptr;
  if (!source || !source->data || !source->data->evolutionDino) {
    eng::Log::DebugWarning("CANNOT EVOLVE DINO: NO EVOLUTION SPECIES");
    return;
  }
  // The evolved dino is a new record. The source stays in the list, so taking it out is up to the
  // caller.
  AddDino(source->data->evolutionDino.get(), newDino);
  if (newDino) newDino->SetLevelForce(source->level);
}

void PlayerDinoManager::RemoveDino(const OwnedDinoPtr& dino) {
  // Compares pointers, not ids, so just this record goes. If it is not in the list nothing is
  // erased, but the list is still written.
  std::erase(dinos, dino);
  try {
    WriteOwnedDinosNow();
  } catch (const std::exception&) {
    eng::Log::DebugWarning(kSaveFailed);
  }
}

void PlayerDinoManager::WriteOwnedDinosNow() {
  SaveManager& save = RequireSaveManager();
  // An open throttle window would only queue this write until it closes.
  save.flagSavePlayerDino = false;
  save.SavePlayerDino(false);
}

OwnedDinoPtr PlayerDinoManager::GetDinoStatus(const std::string& dinoOwnID) const {
  for (const auto& d : dinos)
    if (d->dinoOwnID == dinoOwnID) return d;
  return nullptr;
}

// The null check matters: records of unknown species have an empty link, and a null argument would
// otherwise match them.
bool PlayerDinoManager::IsPlayerHasKillDino(const DinoDataSO* species) const {
  return species && std::any_of(dinos.begin(), dinos.end(),
                                [&](const OwnedDinoPtr& d) { return d->data.get() == species && d->isEverKilled; });
}

// Looks at the current list only, so the answer turns false once the last tamed dino of the
// species is removed.
bool PlayerDinoManager::IsDinoHasOwned(const DinoDataSO* species) const {
  return species && std::any_of(dinos.begin(), dinos.end(),
                                [&](const OwnedDinoPtr& d) { return d->data.get() == species && d->isHaveTamed; });
}

// Records whose species is unknown (a save from a newer content set) stay
// owned and saved, but are offered to no pen or farm: nothing could show them.
std::vector<OwnedDinoPtr> PlayerDinoManager::GetAllReadyToWorkDino() const {
  // Farm work leaves out aquarium dinos, dinos already placed in a pen or farm, and the chosen
  // companion.
  std::vector<OwnedDinoPtr> out;
  for (const auto& d : dinos)
    if (d->data && d->data->habitat != DINO_HABITAT::AQUARIUM && !d->isInShelter && !d->isWorking &&
        d != selectedAssistDino)
      out.push_back(d);
  return out;
}

// Same checks as for farm work but without the habitat one, so aquarium dinos are offered to pens.
std::vector<OwnedDinoPtr> PlayerDinoManager::GetAllReadyToShelterDino() const {
  std::vector<OwnedDinoPtr> out;
  for (const auto& d : dinos)
    if (d->data && !d->isInShelter && !d->isWorking && d != selectedAssistDino) out.push_back(d);
  return out;
}

void PlayerDinoManager::SelectDinoAssist(OwnedDinoPtr dino) {
  // Stored before the event fires, so a listener that reads the field sees the new companion.
  // Passing null clears the choice.
  selectedAssistDino = dino;
  OnDinoAssistSelected.Invoke(dino);
  if (SaveManager* save = SaveManager::Instance.get()) save->SavePlayerDino(true);
}

void PlayerDinoManager::SpawnDinoAssistToWorld() {
  DinoAssistManager* companions = DinoAssistManager::instance.get();
  if (!companions) return;
  companions->UnRideDinoAssist();
  companions->SpawnDinoAssistToWorld();
}

std::string PlayerDinoManager::GetDietName(DinoDietType diet) const {
  switch (diet) {
    case DinoDietType::Karnivore:
      return LoadLocalize::LoadString(dietCarnivor, "Karnivore");
    case DinoDietType::Herbivore:
      return LoadLocalize::LoadString(dietVegetarian, "Herbivore");
  }
  // Reached only by a value outside the two diets.
  return "Diet Type Not Found!";
}

std::string PlayerDinoManager::GetDietTypeWrongMessage() const {
  return LoadLocalize::LoadString(messageDietTypeWrong, "This dino does not eat that");
}

std::string PlayerDinoManager::GetFullHungerMessage() const {
  return LoadLocalize::LoadString(messageFullHunger, "This dino is full");
}

std::vector<DinoStatus> PlayerDinoManager::GetDinosToSave() const {
  std::vector<DinoStatus> out;
  out.reserve(dinos.size());
  // These are copies, so later changes to the live dinos do not reach the returned list.
  for (const auto& d : dinos) out.push_back(d->Saved());
  return out;
}

void PlayerDinoManager::LoadPlayerDino(std::vector<DinoStatus> items) {
  dinos.clear();
  const DinoDatabase* database = DinoDatabase::instance.get();
  for (const DinoStatus& saved : items) {
    auto dino = std::make_shared<OwnedDino>(saved);
    // Without a database every record takes the unknown-species path below and is still kept.
    const DinoDataSO* species = database ? database->GetDinoDataSO(saved.dinoID) : nullptr;
    if (species) {
      dino->data = eng::AssetRef<DinoDataSO>(species);
      dino->baseExp = species->baseExp;
      dino->expExponent = species->expExponent;
    } else {
      // Kept as it is so the next save writes it back unchanged.
      dino->data = eng::AssetRef<DinoDataSO>();
      eng::Log::DebugWarning(saved.dinoID + " NOT FOUND");
    }
    dinos.push_back(std::move(dino));
  }
  // The load has just built new records and the search compares pointers, so a companion chosen
  // before it is dropped here.
  if (selectedAssistDino && std::find(dinos.begin(), dinos.end(), selectedAssistDino) == dinos.end())
    selectedAssistDino = nullptr;
  StartCoroutine(RepairLocationFlags());
}

eng::Routine PlayerDinoManager::RepairLocationFlags() {
  co_await eng::WaitForSeconds{kLocationRepairDelay};
  // Flags are only cleared against a pen or farm manager that is there to
  // ask: without one nothing is known about where the dinos are.
  std::vector<ShelterStatus> pens;
  std::vector<FarmStatus> farms;
  ShelterSaveArea* penManager = world().FindObjectOfType<ShelterSaveArea>(true);
  FarmSaveArea* farmManager = world().FindObjectOfType<FarmSaveArea>(true);
  if (penManager) pens = penManager->GetSheltersToSave();
  if (farmManager) farms = farmManager->GetFarmsToSave();
  // Flags are only cleared here, never set: a dino that a pen lists but that is not flagged stays
  // as it is.
  for (const auto& d : dinos) {
    if (penManager && d->isInShelter) {
      bool kept = std::any_of(pens.begin(), pens.end(), [&](const ShelterStatus& p) {
        return std::find(p.activeDinoIDs.begin(), p.activeDinoIDs.end(), d->dinoOwnID) != p.activeDinoIDs.end();
      });
      // For example, a dino flagged as sheltered whose id is in no pen's list loses the flag, and
      // GetAllReadyToShelterDino can offer it again.
      if (!kept) d->isInShelter = false;
    }
    if (farmManager && d->isWorking) {
      // A farm holds a single dino id, so a plain comparison replaces the list search used for
      // pens.
      bool working =
          std::any_of(farms.begin(), farms.end(), [&](const FarmStatus& f) { return f.activeDinoID == d->dinoOwnID; });
      if (!working) d->isWorking = false;
    }
  }
}
