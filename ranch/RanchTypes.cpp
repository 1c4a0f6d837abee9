#include "ranch/RanchTypes.h"

#include "engine/runtime/Registry.h"
#include "ranch/DinoDexManager.h"
#include "ranch/PlayerDinoManager.h"

void RegisterRanchTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::ComponentRegistry::Register<PlayerDinoManager>("PlayerDinoManager");
  eng::ComponentRegistry::Register<DinoDexManager>("DinoDexManager");
}
