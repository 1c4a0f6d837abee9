/*
 * Creates villagers from a template at randomly chosen spawn points and gives each its list of
 * patrol destinations. Start and DirectSpawn both go through SpawnNPCVillager, so the same limit
 * holds for both.
 */
#include "creatures/NPCVillagerSpawner.h"

#include "creatures/NPC_Villager.h"

void NPCVillagerSpawner::Reflect(eng::FieldList<NPCVillagerSpawner>& f) {
  f.Field("maxNPCSpawned", &NPCVillagerSpawner::maxNPCSpawned)
      .Field("prefabNPCVillager", &NPCVillagerSpawner::prefabNPCVillager)
      .Field("spawnPoint", &NPCVillagerSpawner::spawnPoint)
      .Field("patrolRandomDestinations", &NPCVillagerSpawner::patrolRandomDestinations)
      .Field("parentNPC", &NPCVillagerSpawner::parentNPC)
      .Field("spawnOnStart", &NPCVillagerSpawner::spawnOnStart)
      .Callable("DirectSpawn", &NPCVillagerSpawner::DirectSpawn);
}

void NPCVillagerSpawner::Start() {
  // Calls past the limit return null and add nothing: with spawnOnStart at 5 and a limit of 3,
  // three villagers appear.
  for (int i = 0; i < spawnOnStart; ++i) SpawnNPCVillager();
}

NPC_Villager* NPCVillagerSpawner::SpawnNPCVillager() {
  // The default limit of 0 means that nothing spawns until a value is set.
  if (static_cast<int>(NPC_Villagers.size()) >= maxNPCSpawned) return nullptr;
  if (spawnPoint.empty()) return nullptr;
  eng::GameObject* point =
      spawnPoint[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(spawnPoint.size())))].get();
  // An empty spawn point ends this attempt; no other point is tried.
  if (!point) return nullptr;
  eng::GameObject* parent = parentNPC.get();
  eng::GameObject* go = eng::Instantiate(prefabNPCVillager, point->transform().position(),
                                         point->transform().rotation(), parent ? &parent->transform() : nullptr);
  NPC_Villager* v = go ? go->GetComponent<NPC_Villager>() : nullptr;
  if (!v) {
    eng::Log::Error("<color=red>VILLAGER TEMPLATE HAS NO NPC_Villager</color>");
    // The object already exists when the component turns out to be missing, so it is destroyed
    // here, or it would stay in the scene uncounted.
    if (go) world().Destroy(go);
    return nullptr;
  }
  v->Set(this, patrolRandomDestinations);
  NPC_Villagers.push_back(v);
  return v;
}
