#pragma once
// The player's experience and level. Every level gained grants one player
// point; a large gain carries its surplus over as many levels as it covers.
#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

class PlayerProgressionManager : public eng::Component, public PlayerProgressSaveArea {
 public:
  static inline eng::Handle<PlayerProgressionManager> instance;

  int baseExp = 100;
  float expExponent = 1.5f;
  int playerLevel = 1;
  int playerCurrentExp = 0;
  int playerMaxExp = 100;
  eng::Event<> OnExpAdded;
  eng::Event<> OnLevelUp;

  // Experience for a kill and for a capture of a wild dino.
  static constexpr int kExpPerKill = 100;
  static constexpr int kExpPerCapture = 150;

  void AddExp(int amount);
  void CheckExpExceedLevel();
  bool CheckIfLevelReached(int levelToCheck) const { return playerLevel >= levelToCheck; }
  // round-half-to-even(baseExp * level ^ expExponent) in single precision,
  // never below 1 so a level always takes some experience.
  int CalculateExpForLevel(int level) const;

  PlayerProgressValues GetProgressToSave() const override { return {playerLevel, playerCurrentExp, playerMaxExp}; }
  void Load(int level, int currenExp, int maxExp) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<PlayerProgressionManager>& f);

 private:
  void LevelUpOnce();
};
