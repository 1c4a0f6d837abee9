/*
 * Enters the villager components in the engine's registry, each under its own class name; the full
 * headers are included so that the registration templates see complete types.
 */
#include "creatures/VillagerTypes.h"

#include "creatures/NPCVillagerSpawner.h"
#include "creatures/NPCVillager_AI.h"
#include "creatures/NPC_Villager.h"
#include "engine/runtime/Registry.h"

// The base NPCVillager_AIStates is absent because it is abstract: only its idle and patrol forms
// can be created.
void RegisterVillagerTypes() {
  eng::ComponentRegistry::Register<NPCVillagerSpawner>("NPCVillagerSpawner");
  eng::ComponentRegistry::Register<NPC_Villager>("NPC_Villager");
  eng::ComponentRegistry::Register<NPCVillager_AI>("NPCVillager_AI");
  eng::ComponentRegistry::Register<NPCVillagerStates_Idle>("NPCVillagerStates_Idle");
  eng::ComponentRegistry::Register<NPCVillagerStates_Patrol>("NPCVillagerStates_Patrol");
  eng::ComponentRegistry::Register<NPC_Animation>("NPC_Animation");
  eng::ComponentRegistry::Register<NPC_ModelRandomize>("NPC_ModelRandomize");
}
