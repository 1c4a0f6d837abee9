/*
 * Turns the active tool, the held item and the dino's state into one action on the pen: pet, feed,
 * butcher or evolve. Interact and GetInteractName test the same conditions in the same order, so
 * the prompt matches the action; a change to one must be made in the other. Feeding and evolving
 * also wait for a quest, and until it is complete the player gets a notice instead.
 */
#include "ranch/InteractableDinoShelter.h"

#include "core/notifications/NotificationManager.h"
#include "player/InventoryManager.h"
#include "player/ObjectTakerController.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "quests/QuestClass.h"
#include "ranch/DinoShelter.h"
#include "ranch/ShelterEntityManager.h"

void InteractableDinoShelter::Reflect(eng::FieldList<InteractableDinoShelter>& f) {
  f.Inherit<InteractableObject>()
      .Field("_handIndex", &InteractableDinoShelter::_handIndex)
      .Field("_knifeIndex", &InteractableDinoShelter::_knifeIndex);
}

void InteractableDinoShelter::Awake() { dinoShelter = GetComponent<DinoShelter>(); }

int InteractableDinoShelter::ActiveTool() const {
  PlayerManager* player = PlayerManager::instance.get();
  PlayerTool* tool = player ? player->tool.get() : nullptr;
  // Without a player or tool the result is -1, which matches neither the hand nor the knife at
  // their default indexes.
  return tool ? tool->activeTool : -1;
}

bool InteractableDinoShelter::IsHand() const { return ActiveTool() == _handIndex; }

bool InteractableDinoShelter::IsReadyToButch() const {
  DinoShelter* pen = dinoShelter.get();
  // A dino without species data can't be butchered, since nonButchable is read from there.
  return ActiveTool() == _knifeIndex && pen && pen->dinoStatus && pen->dinoStatus->data &&
         !pen->dinoStatus->data->nonButchable;
}

bool InteractableDinoShelter::IsHoldFeedItem() const {
  InventoryManager* bag = InventoryManager::Instance.get();
  return bag && bag->IsHoldingAnyFood();
}

bool InteractableDinoShelter::IsNotHoldAnyItem() const {
  InventoryManager* bag = InventoryManager::Instance.get();
  // A missing bag counts as empty hands, so petting still works without one.
  return !bag || !bag->IsHoldingSomething();
}

bool InteractableDinoShelter::IsReadyToEvolution() const {
  DinoShelter* pen = dinoShelter.get();
  return pen && pen->dinoStatus && pen->dinoStatus->isReadyToEvolution;
}

const FeedDataSO* InteractableDinoShelter::FeedData() const {
  InventoryManager* bag = InventoryManager::Instance.get();
  // The cast gives null when the held item is not feed.
  return bag ? dynamic_cast<const FeedDataSO*>(bag->CheckItemHold()) : nullptr;
}

bool InteractableDinoShelter::MayFeedDirectly() const {
  ShelterEntityManager* manager = ShelterEntityManager::instance.get();
  // Without the shelter manager the answer is no, so feeding and evolving stay locked.
  return manager && QuestClass::IsQuestAlreadyCompleted(manager->ableToFeedDirectly.get());
}

void InteractableDinoShelter::Interact() {
  DinoShelter* pen = dinoShelter.get();
  if (!pen) return;
  auto missionIncomplete = [] {
    if (NotificationManager* toasts = NotificationManager::instance.get()) toasts->MisssionIncompleteYet();
  };
  // Order decides where conditions overlap: a dino ready to evolve is still fed while the hand
  // holds food, and evolves only when it holds none. Petting is left out for a ready dino so that
  // bare hands reach the evolve branch.
  if (IsHand() && IsNotHoldAnyItem() && !IsReadyToEvolution()) {
    pen->StartInteractingDino();
    pen->PetDino();
  } else if (IsHand() && IsHoldFeedItem()) {
    if (!MayFeedDirectly()) return missionIncomplete();
    pen->StartInteractingDino();
    pen->FeedDino(FeedData());
    if (ObjectTakerController* hand = ObjectTakerController::Instance.get()) hand->AnimationFeed();
  } else if (IsReadyToButch()) {
    pen->StartInteractingDino();
    pen->ButchDino();
  } else if (IsHand() && IsReadyToEvolution()) {
    if (!MayFeedDirectly()) return missionIncomplete();
    pen->StartInteractingDino();
    pen->EvoDino();
  }
}

// The quest lock is not checked here, so the prompt may read "Feed Dino" or "Evo Dino" while
// Interact only shows the notice.
std::string InteractableDinoShelter::GetInteractName() {
  if (!dinoShelter) return "do nothing";
  if (IsHand() && IsNotHoldAnyItem() && !IsReadyToEvolution()) return "Pet Dino";
  if (IsHand() && IsHoldFeedItem()) return "Feed Dino";
  if (IsReadyToButch()) return "Butch Dino";
  if (IsHand() && IsReadyToEvolution()) return "Evo Dino";
  return "do nothing";
}
