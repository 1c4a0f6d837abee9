// The three lookup databases and the chapter checkpoint: persistent
// singletons answering by linear scan, first match wins.
#include "core/databases/AllItemDatabase.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/databases/CheckpointChecker.h"
#include "core/databases/DinoDatabase.h"

void AllItemDatabase::Awake() { eng::ClaimPersistentSingleton(this, instance); }

// The result points into the database's own reference, so the caller borrows the asset and must
// not delete it. A miss costs a pass over the whole list plus a warning, so keep repeated lookups
// of unknown ids out of per-frame code.
const ItemData* AllItemDatabase::GetItemData(const std::string& itemId) const {
  // An unset entry is tested before its id is read, so a gap in the list is passed over instead of
  // being dereferenced.
  for (const auto& item : allItemData)
    if (item && item->itemID == itemId) return item.get();
  eng::Log::DebugWarning(itemId + " DOESN'T EXIST!");
  return nullptr;
}

void AllSkinDatabase::Awake() { eng::ClaimPersistentSingleton(this, instance); }

// An empty id gets no special case: it is compared like any other and, if nothing matches, ends in
// the same warning and null.
const SkinDataSO* AllSkinDatabase::GetSkinData(const std::string& itemId) const {
  for (const auto& skin : allItemData)
    if (skin && skin->skinID == itemId) return skin.get();
  eng::Log::DebugWarning(itemId + " DOESN'T EXIST!");
  return nullptr;
}

void DinoDatabase::Awake() { eng::ClaimPersistentSingleton(this, instance); }

const DinoDataSO* DinoDatabase::GetDinoDataSO(const std::string& dinoId) const {
  for (const auto& dino : allDinoData)
    if (dino && dino->dinoID == dinoId) return dino.get();
  return nullptr;
}

void DinoDatabase::Reflect(eng::FieldList<DinoDatabase>& f) {
  f.Field("dinoMaxLevel", &DinoDatabase::dinoMaxLevel)
      .Field("iconDinoGeneral", &DinoDatabase::iconDinoGeneral)
      .Field("iconKillDino", &DinoDatabase::iconKillDino)
      .Field("iconCaptureDino", &DinoDatabase::iconCaptureDino)
      .Field("defaultEmptyDinoStatus", &DinoDatabase::defaultEmptyDinoStatus)
      .Field("dinoAIBasePrefab", &DinoDatabase::dinoAIBasePrefab)
      .Field("allDinoData", &DinoDatabase::allDinoData);
}

void CheckpointChecker::Awake() { eng::ClaimPersistentSingleton(this, instance); }

bool CheckpointChecker::CheckIfIncluded(const ChapterCheckpoint* checkpoint) const {
  // This test must precede the loop: it answers an ungated feature even when the list is empty,
  // and it keeps a null argument from matching an unset entry.
  if (!checkpoint) return true;
  for (const auto& c : checkPoints)
    if (c.get() == checkpoint) return true;
  return false;
}
