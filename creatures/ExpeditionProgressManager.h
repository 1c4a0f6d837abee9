#pragma once
// The kill and capture tally of the whole game: totals and per species,
// saved after every change.
#include <vector>

#include "core/databases/DinoDatabase.h"
#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

// A tally entry with its species; only the id and the two counts are saved.
struct DinoBeatenEntry : ExpeditionDinoBeaten {
  eng::AssetRef<DinoDataSO> dinoData;

  void InitializeSet(const DinoDataSO* species);
  void AddKill() { killed += 1; }
  void AddCaptured() { captured += 1; }

  static void Reflect(eng::FieldList<DinoBeatenEntry>& f) {
    f.Inherit<ExpeditionDinoBeaten>().Field("dinoData", &DinoBeatenEntry::dinoData);
  }
};

class ExpeditionProgressManager : public eng::Component, public ExpeditionProgressSaveArea {
 public:
  static inline eng::Handle<ExpeditionProgressManager> instance;

  int allDinoKilled = 0;
  int allDinoCaptured = 0;
  // One entry per species. When none is authored the list is built from the
  // dino database the first time it is needed.
  std::vector<DinoBeatenEntry> specificDinoBeaten;
  eng::Handle<DinoDatabase> allDinos;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnDinoKilled(const DinoDataSO* species);
  void OnDinoCaptured(const DinoDataSO* species);
  // The entry of a species, or null.
  DinoBeatenEntry* Find(const DinoDataSO* species);
  void SetSpecificDinoBeatenArrayLenght();
  void InitializeAllDinoBeaten();

  // Save area.
  ExpeditionValues GetExpeditionToSave() const override;
  void Load(int dinoKill, int dinoCaptured, std::vector<ExpeditionDinoBeaten> saved) override;

  static void Reflect(eng::FieldList<ExpeditionProgressManager>& f) {
    f.Field("allDinoKilled", &ExpeditionProgressManager::allDinoKilled)
        .Field("allDinoCaptured", &ExpeditionProgressManager::allDinoCaptured)
        .Field("specificDinoBeaten", &ExpeditionProgressManager::specificDinoBeaten);
  }

 private:
  const DinoDatabase* Database() const;
  void EnsureEntries();
};
