#pragma once
// Walk to the villain's current place: the pen's entrance on a raid, the
// pen's leaving point (running) on the way out.
#include "creatures/VillainAI_States.h"

class VillainVillager;

class VillainAI_States_GoToTargetPlace : public VillainAI_States {
 public:
  // Arrival: the path left is this short and the villain this near the place.
  static constexpr float kArrivalRemaining = 2.0f;
  static constexpr float kArrivalRadius = 3.0f;

  eng::Handle<VillainVillager> villain;
  eng::Handle<Villain_AI> ai;
  bool hasSetDestination = false;

  void EnterState(Villain_AI* ai) override;
  void UpdateState() override;
  void ExitState(Villain_AI* ai) override;
  const char* StateName() const override { return "VillainAI_States_GoToTargetPlace"; }
  bool CheckIfNearATarget() const;

  static void Reflect(eng::FieldList<VillainAI_States_GoToTargetPlace>& f) {
    f.Field("hasSetDestination", &VillainAI_States_GoToTargetPlace::hasSetDestination);
  }
};
