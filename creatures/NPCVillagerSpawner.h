#pragma once
// Puts wandering villagers into the home scene, up to a limit, at random spawn points.
#include <vector>

#include "engine/runtime/Runtime.h"

class NPC_Villager;

class NPCVillagerSpawner : public eng::Component {
 public:
  int maxNPCSpawned = 0;
  eng::TemplateRef prefabNPCVillager;
  std::vector<eng::Handle<eng::GameObject>> spawnPoint;
  std::vector<eng::Handle<eng::GameObject>> patrolRandomDestinations;
  eng::Handle<eng::GameObject> parentNPC;
  std::vector<eng::Handle<NPC_Villager>> NPC_Villagers;
  // Villagers made when the scene starts (the scene's own spawn binding).
  int spawnOnStart = 0;

  // A new villager, or null at the limit (or without spawn points).
  NPC_Villager* SpawnNPCVillager();
  void DirectSpawn() { SpawnNPCVillager(); }

  void Start() override;
  static void Reflect(eng::FieldList<NPCVillagerSpawner>& f);
};
