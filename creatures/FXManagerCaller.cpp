/*
 * Start fetches the effects manager once; without one, SpawnDeadBones does nothing.
 */
#include "creatures/FXManagerCaller.h"

void FXManagerCaller::Start() { fxManager = ExplorationVFXManager::instance; }

void FXManagerCaller::SpawnDeadBones() {
  if (ExplorationVFXManager* fx = fxManager.get()) fx->SpawnDinoBonesDead(transform().position());
}
