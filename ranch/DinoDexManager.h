#pragma once
// Remembers, for every species, whether the player has ever owned one. A
// mark is never cleared.
#include <vector>

#include "core/databases/DinoDatabase.h"
#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

// A dex entry with its species; only dinoID and isEverHave are saved.
struct DinoDexEntry : DinoDexStatus {
  eng::AssetRef<DinoDataSO> dinoData;

  static void Reflect(eng::FieldList<DinoDexEntry>& f) {
    f.Inherit<DinoDexStatus>().Field("dinoData", &DinoDexEntry::dinoData);
  }
};

class DinoDexManager : public eng::Component, public DinoDexSaveArea {
 public:
  static inline eng::Handle<DinoDexManager> instance;

  eng::Handle<DinoDatabase> dinoDatabase;
  // One entry per species. When none is authored the list is built from the
  // dino database the first time it is needed.
  std::vector<DinoDexEntry> dinoDexStatus;

  void Awake() override;
  void Start() override;

  void OwnDino(const DinoDataSO* species);
  bool IsEverHave(const DinoDataSO* species);
  // The entry, or null with an error log.
  DinoDexEntry* GetDinoDexStatus(const DinoDataSO* species);
  void ReinitializeFromPlayerDinoManager();
  void Initialize();
  void DebugSave();

  // Save area.
  std::vector<DinoDexStatus> GetDexToSave() const override;
  void Load(std::vector<DinoDexStatus> items) override;

  static void Reflect(eng::FieldList<DinoDexManager>& f) { f.Field("dinoDexStatus", &DinoDexManager::dinoDexStatus); }

 private:
  void EnsureEntries();
  void MarkOwnedSpecies();
};
