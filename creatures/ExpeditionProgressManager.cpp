/*
 * Counts kills and captures, in total and per species, by listening to the static Expedition
 * events, and asks the save manager to save after each one. Start, Find and Load each build the
 * per-species list if it is empty, so a load may come before Start.
 */
#include "creatures/ExpeditionProgressManager.h"

#include "core/save/SaveManager.h"
#include "creatures/Expedition.h"

void DinoBeatenEntry::InitializeSet(const DinoDataSO* species) {
  dinoData = eng::AssetRef<DinoDataSO>(species);
  expeditionDinoBeatenDataID = species ? species->dinoID : std::string();
  killed = 0;
  captured = 0;
}

void ExpeditionProgressManager::Awake() { eng::ClaimPersistentSingleton(this, instance); }

void ExpeditionProgressManager::Start() {
  // A duplicate that lost the claim in Awake must not subscribe, or it would tally and save beside
  // the real one.
  if (instance.get() != this) return;
  allDinos = DinoDatabase::instance;
  EnsureEntries();
  // The owner passed here is what OnDestroy unsubscribes by. The events are static and outlive
  // this component, so a lambda left behind would call through a dangling pointer.
  Expedition::OnDinoKilled.Subscribe([this](const DinoDataSO* d) { OnDinoKilled(d); }, this);
  Expedition::OnDinoCaptured.Subscribe([this](const DinoDataSO* d) { OnDinoCaptured(d); }, this);
}

void ExpeditionProgressManager::OnDestroy() {
  Expedition::OnDinoKilled.UnsubscribeOwner(this);
  Expedition::OnDinoCaptured.UnsubscribeOwner(this);
}

const DinoDatabase* ExpeditionProgressManager::Database() const {
  // allDinos is set in Start; the fallback serves a call that comes earlier.
  return allDinos ? allDinos.get() : DinoDatabase::instance.get();
}

void ExpeditionProgressManager::EnsureEntries() {
  // A list that already has entries is left alone, so its counts are not reset. Without a database
  // it stays empty and the next call tries again.
  if (specificDinoBeaten.empty()) {
    SetSpecificDinoBeatenArrayLenght();
    InitializeAllDinoBeaten();
  }
}

void ExpeditionProgressManager::SetSpecificDinoBeatenArrayLenght() {
  if (const DinoDatabase* db = Database()) specificDinoBeaten.resize(db->allDinoData.size());
}

void ExpeditionProgressManager::InitializeAllDinoBeaten() {
  const DinoDatabase* db = Database();
  if (!db) return;
  for (size_t i = 0; i < specificDinoBeaten.size() && i < db->allDinoData.size(); ++i)
    specificDinoBeaten[i].InitializeSet(db->allDinoData[i].get());
}

DinoBeatenEntry* ExpeditionProgressManager::Find(const DinoDataSO* species) {
  EnsureEntries();
  // The species check keeps a null argument from matching an entry whose own species is null.
  for (auto& entry : specificDinoBeaten)
    if (species && entry.dinoData.get() == species) return &entry;
  return nullptr;
}

void ExpeditionProgressManager::OnDinoKilled(const DinoDataSO* species) {
  // The total rises even for a null or unlisted species, so it can exceed the sum over the
  // entries.
  allDinoKilled += 1;
  if (DinoBeatenEntry* entry = Find(species)) entry->killed += 1;
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveExpeditionProgress(true);
}

void ExpeditionProgressManager::OnDinoCaptured(const DinoDataSO* species) {
  allDinoCaptured += 1;
  if (DinoBeatenEntry* entry = Find(species)) entry->captured += 1;
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveExpeditionProgress(true);
}

ExpeditionValues ExpeditionProgressManager::GetExpeditionToSave() const {
  ExpeditionValues v;
  v.dinoKill = allDinoKilled;
  v.dinoCaptured = allDinoCaptured;
  v.specificDinoBeaten.assign(specificDinoBeaten.begin(), specificDinoBeaten.end());
  return v;
}

void ExpeditionProgressManager::Load(int dinoKill, int dinoCaptured, std::vector<ExpeditionDinoBeaten> saved) {
  EnsureEntries();
  allDinoKilled = dinoKill;
  allDinoCaptured = dinoCaptured;
  const DinoDatabase* db = Database();
  // Entries the save does not mention keep their counts. If an id is saved twice, the later record
  // wins, as the inner loop runs on.
  for (auto& entry : specificDinoBeaten) {
    for (const auto& s : saved) {
      if (s.expeditionDinoBeatenDataID != entry.expeditionDinoBeatenDataID) continue;
      entry.killed = s.killed;
      entry.captured = s.captured;
      if (db) entry.dinoData = eng::AssetRef<DinoDataSO>(db->GetDinoDataSO(entry.expeditionDinoBeatenDataID));
    }
  }
}
