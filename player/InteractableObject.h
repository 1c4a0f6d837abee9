#pragma once
// Base of every world target the player can use: pens, feed boxes, farm
// slots, incubators, signs, portals, NPCs, pickups, bones. It carries the
// display name and an optional quest gate.
#include <string>
#include <vector>

#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"
#include "player/IInteractable.h"

class InteractableObject : public eng::Component, public IInteractable {
 public:
  bool isNeedQuestRequirementToInteract = false;
  eng::AssetRef<QuestDataSO> questRequirementToInteract;
  // Quests that open the gate early while any of them is active.
  std::vector<eng::AssetRef<QuestDataSO>> questsException;
  std::string interactableName;

  void Interact() override {}
  virtual std::string GetInteractName() { return interactableName; }

  // Open when the gate is off, names no quest, or its quest is completed;
  // otherwise open while any exception quest is active.
  bool IsCanInteract() const;

  static void Reflect(eng::FieldList<InteractableObject>& f);
};
