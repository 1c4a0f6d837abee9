#pragma once
// The registry of owned dinos: creates, holds, finds, removes and loads the
// records, keeps the selected companion dino and names the two diets.
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveAreas.h"
#include "economy/OwnedDinoRegistry.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "ranch/OwnedDino.h"

class PlayerDinoManager : public eng::Component, public PlayerDinoSaveArea, public OwnedDinoRegistry {
 public:
  static inline eng::Handle<PlayerDinoManager> instance;
  // Seconds after a load before the pen and farm flags are checked.
  static constexpr float kLocationRepairDelay = 3.0f;

  OwnedDinoPtr selectedAssistDino;
  std::vector<OwnedDinoPtr> dinos;
  eng::LocalizedString messageDietTypeWrong;
  eng::LocalizedString messageFullHunger;
  eng::LocalizedString dietVegetarian;
  eng::LocalizedString dietCarnivor;
  eng::Event<OwnedDinoPtr> OnDinoAssistSelected;

  void Awake() override;
  void OnDestroy() override;

  void AddDino(const DinoDataSO* species) override {
    OwnedDinoPtr dino;
    AddDino(species, dino);
  }
  // Hands back the new record; null (with a warning) for no species.
  void AddDino(const DinoDataSO* species, OwnedDinoPtr& dino);
  void AddEvoDino(const OwnedDinoPtr& source, OwnedDinoPtr& newDino);
  void RemoveDino(const OwnedDinoPtr& dino);
  OwnedDinoPtr GetDinoStatus(const std::string& dinoOwnID) const;
  bool IsPlayerHasKillDino(const DinoDataSO* species) const;
  bool IsDinoHasOwned(const DinoDataSO* species) const;
  std::vector<OwnedDinoPtr> GetAllReadyToWorkDino() const;
  std::vector<OwnedDinoPtr> GetAllReadyToShelterDino() const;
  void SelectDinoAssist(OwnedDinoPtr dino);
  // Puts the chosen companion into the scene (after a dismount request).
  void SpawnDinoAssistToWorld();

  std::string GetDietName(DinoDietType diet) const;
  std::string GetDietTypeWrongMessage() const;
  std::string GetFullHungerMessage() const;

  // Save area.
  std::vector<DinoStatus> GetDinosToSave() const override;
  std::optional<eng::RecordsView<DinoStatus>> DinosInPlace() const override {
    return eng::RecordsView<DinoStatus>(dinos);
  }
  void LoadPlayerDino(std::vector<DinoStatus> items) override;

  static void Reflect(eng::FieldList<PlayerDinoManager>& f);

 private:
  // Writes the owned dinos now, past the throttle, so a new or removed dino
  // is on disk when this frame's writes are committed.
  void WriteOwnedDinosNow();
  eng::Routine RepairLocationFlags();
};
