#include "player/PlayerTypes.h"

#include "player/InteractableObject.h"
#include "player/InventoryManager.h"
#include "player/ObjectTakerController.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerEnergyManager.h"
#include "player/PlayerHungerManager.h"
#include "player/PlayerInteraction.h"
#include "player/PlayerManager.h"
#include "player/PlayerProgressionManager.h"
#include "player/PlayerTool.h"
#include "player/SlingshotManager.h"
#include "player/SlingshotModel.h"
#include "player/SlingshotProjectile.h"
#include "player/UISlingshotPower.h"
#include "player/UIToggleDinoAggressive.h"

void RegisterPlayerTypes() {
  using eng::ComponentRegistry;
  ComponentRegistry::Register<PlayerDataManager>("PlayerDataManager");
  ComponentRegistry::Register<PlayerEnergyManager>("PlayerEnergyManager");
  ComponentRegistry::Register<PlayerHungerManager>("PlayerHungerManager");
  ComponentRegistry::Register<PlayerProgressionManager>("PlayerProgressionManager");
  ComponentRegistry::Register<InventoryManager>("InventoryManager");
  ComponentRegistry::Register<InteractableObject>("InteractableObject");
  ComponentRegistry::Register<PlayerInteraction>("PlayerInteraction");
  ComponentRegistry::Register<ObjectTakerController>("ObjectTakerController");
  ComponentRegistry::Register<PlayerTool>("PlayerTool");
  ComponentRegistry::Register<PlayerAttackStatus>("PlayerAttackStatus");
  ComponentRegistry::Register<PlayerManager>("PlayerManager");
  ComponentRegistry::Register<UIToggleDinoAggressive>("UIToggleDinoAggressive");
  ComponentRegistry::Register<SlingshotManager>("SlingshotManager");
  ComponentRegistry::Register<SlingshotModel>("SlingshotModel");
  ComponentRegistry::Register<SlingshotProjectile>("SlingshotProjectile");
  ComponentRegistry::Register<UISlingshotPower>("UISlingshotPower");
}
