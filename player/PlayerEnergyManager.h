/*
 * Holds the current and maximum energy, both 10 until a load or a gain or loss changes them, hands
 * the pair to the save system through PlayerEnergySaveArea, and reports the current amount through
 * OnEnergyChanged.
 */
#pragma once
// The player's whole energy points.
#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

class PlayerEnergyManager : public eng::Component, public PlayerEnergySaveArea {
 public:
  static inline eng::Handle<PlayerEnergyManager> instance;

  int currentEnergy = 10;
  int maxEnergy = 10;
  eng::Event<int> OnEnergyChanged;

  // Capped at maxEnergy.
  void AddEnergy(int amount);
  void DecreaseEnergy(int amount);

  PlayerEnergyValues GetEnergyToSave() const override { return {currentEnergy, maxEnergy}; }
  void Load(int currEnergy, int maxEnergy) override;

  void Awake() override;
  static void Reflect(eng::FieldList<PlayerEnergyManager>& f);
};
