#pragma once
// One owned dino as the game works with it: the saved record plus the
// species link, the level, hunger and health rules and the change events
// that pens, farms, the companion and the dino cards listen to. The
// registry creates these and hands out shared references; a record taken
// out of the registry stays valid for whoever still holds it.
#include <memory>
#include <string>

#include "core/data/DinoDataSO.h"
#include "core/data/FeedDataSO.h"
#include "core/data/SkinKinds.h"
#include "core/save/SavedRecords.h"
#include "engine/runtime/Event.h"

class OwnedDino : public DinoStatus {
 public:
  static constexpr const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

  OwnedDino() = default;
  explicit OwnedDino(const DinoStatus& saved) : DinoStatus(saved) {}
  OwnedDino(const OwnedDino&) = delete;
  OwnedDino& operator=(const OwnedDino&) = delete;

  // Copies of the species' values, taken at creation and at every load.
  int baseExp = 100;
  float expExponent = 1.4f;
  int stringLength = 10;

  eng::Event<> OnReadyToEvolution;
  eng::Event<int, int> OnHealthChanged;
  eng::Event<float, float> OnHungerChanged;
  eng::Event<> OnLevelUp;

  bool IsReadyForExploration() const { return IsHungerEnoughForExploration() && IsAbleToIndexInExpedition(); }
  bool IsHungerEnoughForExploration() const { return maxHunger > 0 && currentHunger / maxHunger > 0.5f; }
  bool IsAbleToIndexInExpedition() const { return !isWorking && !isInShelter; }

  void SetToShelter() { isInShelter = true; }
  void RemoveFromShelter() { isInShelter = false; }
  void SetToWork() { isWorking = true; }
  void RemoveFromWork() { isWorking = false; }

  // Experience with level-ups as far as it reaches, then an automatic save.
  void AddExp(int amount);
  // The experience of many steps at once (a catch-up): the same end state
  // as adding them one by one, with one save.
  void AddExpMany(long long amount);
  void LevelUp();
  void CheckExpExceedLevel();
  int CalculateExpForLevel(int forLevel) const;
  int CalculateMaxHealthForLevel(int forLevel) const;
  float CalculateMaxHungerForLevel(int forLevel) const;
  void CheckLevelExceedEvolution();
  void SetLevelForce(int targetLevel);

  void DecreaseHungerDino(float amount);
  void AddHungerDino(int amount);
  bool IsMaxHunger(int amount) const { return maxHunger <= currentHunger + amount; }
  bool IsEmptyHunger(int amount) const { return currentHunger - amount <= 0; }
  bool IsNotHunger() const { return currentHunger > maxHunger * 0.5f; }

  void TakeDamageHealth(int amount);
  void HealthRecover(int amount);
  void AddHealthDino(int amount);
  void SetHealth(int current, int max);

  void DinoProduceGoldInShelter(const SkinDataSO_Shelter* skin);
  void DinoProduceSingelFarmFood(const SkinDataSO_FarmProduction* skin);
  // Feeding: refused with a warning toast for the wrong diet or a full
  // dino; otherwise experience, hunger and health from the food's power and
  // one unit of it taken from the bag.
  void GetFeed(const FeedDataSO* food, bool& isSuccess);

  // Creation steps, run by the registry.
  void SetDefaultStat();
  std::string GenerateRandomString() const;
  void SetIsTamed();

  // The record as it is stored.
  DinoStatus Saved() const { return static_cast<const DinoStatus&>(*this); }

 private:
  bool CanLevelUp() const;
  void ProduceStep(int expAdded, float hungerDecreased);
};

using OwnedDinoPtr = std::shared_ptr<OwnedDino>;
