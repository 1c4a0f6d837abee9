/*
 * Builds a field dino in a fixed order: template, species model, then stats and name. A failure in
 * either of the first two steps ends in one logged null return.
 */
#include "creatures/DinoSpawnClass.h"

#include "core/databases/DinoDatabase.h"
#include "creatures/DinoBase.h"

DinoBase* DinoSpawnClass::Instantiate(const eng::TemplateRef& tmpl, eng::Vec3 position, eng::Quat rotation) {
  eng::GameObject* go = eng::Instantiate(tmpl, position, rotation);
  if (!go) return nullptr;
  DinoBase* body = go->GetComponent<DinoBase>();
  // An object without a DinoBase is destroyed here, because the caller gets only null and could
  // not remove it.
  if (!body) eng::World::Current().Destroy(go);
  return body;
}

DinoBase* DinoSpawnClass::SpawnDino(const DinoDataSO* data, eng::Vec3 position, bool isPlayersDino) {
  const DinoDatabase* database = DinoDatabase::instance.get();
  DinoBase* body = nullptr;
  if (data && database) body = Instantiate(database->dinoAIBasePrefab, position, eng::Quat(1, 0, 0, 0));
  // A body that could not get its model is removed, so no dino without a model stays in the world.
  if (body && !body->SetModel(data)) {
    eng::World::Current().Destroy(body->gameObject());
    body = nullptr;
  }
  if (!body) {
    eng::Log::DebugWarning("DINO: " + (data ? data->id : std::string("null")) + " CANNOT SPAWN");
    return nullptr;
  }
  body->SetStats(data, isPlayersDino);
  body->gameObject()->SetName(data->dinoName);
  return body;
}
