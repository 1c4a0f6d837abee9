/*
 * Hands the request to DinoSpawnClass and returns its result unchanged, null included when
 * spawning fails.
 */
#include "tests/creatures/dinos/FieldWorld.h"

#include "creatures/DinoSpawnClass.h"

namespace field_test {

DinoBase* FieldWorld::Spawn(const DinoDataSO* species, Vec3 at, bool isPlayers) {
  DinoBase* body = DinoSpawnClass::SpawnDino(species, at, isPlayers);
  return body;
}

}  // namespace field_test
