/*
 * Gathers the registration calls of the engine modules and the game subsystems behind one
 * function, engine first and game after. The game and the benchmarks call it before they load the
 * game data. A library's types reach the registry through its line here, so a new library needs
 * both its header and its call added.
 */
#include "app/Registration.h"

#include "core/CoreTypes.h"
#include "creatures/CreatureDamageTypes.h"
#include "creatures/CreatureTypes.h"
#include "creatures/VillagerTypes.h"
#include "devtools/DevtoolsTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/dialogue/DialogueTypes.h"
#include "engine/fpc/FpcTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/RuntimeTypes.h"
#include "engine/ui/UiRegistration.h"
#include "panels/PanelTypes.h"
#include "player/LassoTypes.h"
#include "player/PlayerTypes.h"
#include "quests/NpcTypes.h"
#include "quests/QuestTypes.h"
#include "ranch/RanchTypes.h"
#include "ui/GameUiTypes.h"
#include "ui/cards/DinoCardTypes.h"
#include "ui/field/FieldOverlayTypes.h"
#include "ui/hud/HudTypes.h"

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so the list runs once per process however many worlds are made;
  // the combat benchmark calls this again for each field it builds.
  done = true;
  // Engine modules and game subsystems add their Register...Types() call here.
  eng::RegisterRuntimeTypes();
  eng::RegisterAnimTypes();
  eng::RegisterNavTypes();
  eng::RegisterPhysicsTypes();
  eng::RegisterFpcTypes();
  eng::RegisterRenderTypes();
  eng::RegisterUiTypes();
  eng::RegisterDialogueTypes();
  RegisterCoreTypes();
  RegisterDevtoolsTypes();
  RegisterEconomyTypes();
  RegisterCreatureDamageTypes();
  RegisterPlayerTypes();
  RegisterLassoTypes();
  RegisterRanchTypes();
  RegisterDinoCardTypes();
  RegisterFieldOverlayTypes();
  RegisterCreatureTypes();
  RegisterVillagerTypes();
  RegisterQuestTypes();
  RegisterGameUiTypes();
  RegisterHudTypes();
  RegisterNpcTypes();
  RegisterPanelTypes();
}
