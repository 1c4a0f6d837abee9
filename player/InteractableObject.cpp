/*
 * Answers whether a target's quest gate lets the player use it, worked out afresh on each call so
 * that quest progress counts at once.
 */
#include "player/InteractableObject.h"

#include "quests/QuestClass.h"

void InteractableObject::Reflect(eng::FieldList<InteractableObject>& f) {
  f.Field("isNeedQuestRequirementToInteract", &InteractableObject::isNeedQuestRequirementToInteract)
      .Field("questRequirementToInteract", &InteractableObject::questRequirementToInteract)
      .Field("questsException", &InteractableObject::questsException)
      .Field("interactableName", &InteractableObject::interactableName);
}

bool InteractableObject::IsCanInteract() const {
  // Also keeps an unassigned quest from reaching the completion check below.
  if (!isNeedQuestRequirementToInteract || !questRequirementToInteract) return true;
  if (QuestClass::IsQuestAlreadyCompleted(questRequirementToInteract.get())) return true;
  // With an empty exception list the loop finds nothing and the gate stays shut.
  for (const auto& quest : questsException)
    if (QuestClass::IsQuestActive(quest.get())) return true;
  return false;
}
