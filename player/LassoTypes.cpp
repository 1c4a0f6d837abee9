/*
 * Binds five component classes to text keys in one call, each key spelled like its class; renaming
 * a key here means renaming it wherever content refers to it.
 */
#include "player/LassoTypes.h"

#include "engine/runtime/Registry.h"
#include "player/LassoManager.h"
#include "player/LassoTieRope.h"
#include "player/PlayerCaptureDino.h"
#include "player/UICaptureDino.h"
#include "player/UICapturingChance.h"

void RegisterLassoTypes() {
  eng::ComponentRegistry::Register<LassoManager>("LassoManager");
  eng::ComponentRegistry::Register<PlayerCaptureDino>("PlayerCaptureDino");
  eng::ComponentRegistry::Register<LassoTieRope>("LassoTieRope");
  eng::ComponentRegistry::Register<UICaptureDino>("UICaptureDino");
  eng::ComponentRegistry::Register<UICapturingChance>("UICapturingChance");
}
