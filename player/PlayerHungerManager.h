#pragma once
// The player's hunger meter: drains once a tick and starves the player's
// health while it is empty.
#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

class PlayerHungerManager : public eng::Component, public PlayerHungerSaveArea {
 public:
  static inline eng::Handle<PlayerHungerManager> instance;

  float maxHunger = 100;
  float currentHunger = 100;
  bool isHungerEmpty = false;
  float hungerDecreasePerSecond = 1;
  float hungerEmptyDamagePerSecond = 1;
  eng::Event<float> OnHungerChanged;

  // Full from half a point below the maximum.
  bool IsHungerFull() const { return currentHunger >= maxHunger - 0.5f; }

  void AddHunger(float addedAmount);
  void DecreaseHunger(float decreaseAmount);
  // One tick: drain, then starvation damage (the whole part of the rate)
  // while the meter is empty.
  void DecreaseHungerPerSecond();
  void DebugEmptyHunger();
  void Save();

  PlayerHungerValues GetHungerToSave() const override { return {currentHunger, maxHunger}; }
  void Load(float currentHunger, float maxHunger) override;

  void Awake() override;
  static void Reflect(eng::FieldList<PlayerHungerManager>& f);
};
