/*
 * Fills the component registry with the player's component classes, pairing each class with a text
 * name. It is a flat list of calls with no conditions and no state of its own; the result lives in
 * ComponentRegistry. The headers are included because Register takes each class as its template
 * argument.
 */
#include "player/PlayerTypes.h"

#include "player/Door.h"
#include "player/ExplorationPortal.h"
#include "player/InteractableDinoPoop.h"
#include "player/InteractableGameObjectToSave.h"
#include "player/InteractableObject.h"
#include "player/InventoryManager.h"
#include "player/ObjectPickup.h"
#include "player/ObjectTakerController.h"
#include "player/PickableAreaSpawner.h"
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
#include "player/WorldPickups.h"

// Call this before loading content that refers to these names; a class left out of the list isn't
// registered by this function.
void RegisterPlayerTypes() {
  using eng::ComponentRegistry;
  // The string is a key of its own, not derived from the class: renaming the class in code leaves
  // the key as it was, and changing the string breaks content that uses the old one.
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
  ComponentRegistry::Register<ObjectPickup>("ObjectPickup");
  ComponentRegistry::Register<InteractableDinoPoop>("InteractableDinoPoop");
  // Both the class and the key end in Poin; the key has to match letter for letter, so another
  // spelling would be a different key.
  ComponentRegistry::Register<PickableBoneBattlePassPoin>("PickableBoneBattlePassPoin");
  ComponentRegistry::Register<Interactable_TreasureBox>("Interactable_TreasureBox");
  ComponentRegistry::Register<ExplorationPortal>("ExplorationPortal");
  ComponentRegistry::Register<PickableAreaSpawner>("PickableAreaSpawner");
  ComponentRegistry::Register<InteractableGameObjectToSave>("InteractableGameObjectToSave");
  ComponentRegistry::Register<InteractableClaimStatus>("InteractableClaimStatus");
  ComponentRegistry::Register<Door>("Door");
  ComponentRegistry::Register<SlingshotModel>("SlingshotModel");
  ComponentRegistry::Register<SlingshotProjectile>("SlingshotProjectile");
  ComponentRegistry::Register<UISlingshotPower>("UISlingshotPower");
}
