#pragma once
// Attack: the pen's dinos one after another until none has health left, or
// the player once the player has hurt the villain.
#include "creatures/VillainAI_States.h"

class VillainVillager;

class VillainAI_States_AttackingTarget : public VillainAI_States {
 public:
  eng::Handle<VillainVillager> villain;
  eng::Handle<Villain_AI> ai;

  void EnterState(Villain_AI* ai) override;
  void UpdateState() override;
  void ExitState(Villain_AI* ai) override;
  const char* StateName() const override { return "VillainAI_States_AttackingTarget"; }

  static void Reflect(eng::FieldList<VillainAI_States_AttackingTarget>&) {}

 private:
  // Hits when the destination is within the agent's stopping distance.
  bool InReach() const;
  void StrikeAndTurn();
};
