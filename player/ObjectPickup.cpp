/*
 * Turns an item in the world either into a bag entry or into the model carried in the hand.
 * Interact goes through TakeIntoBag, which ends by destroying the object, while PickupObject keeps
 * the object, turns off its colliders and hangs it on a pivot.
 */
#include "player/ObjectPickup.h"

#include "engine/physics/Collider.h"
#include "player/InventoryManager.h"
#include "quests/AchievementClass.h"

void ObjectPickup::Reflect(eng::FieldList<ObjectPickup>& f) {
  f.Inherit<InteractableObject>()
      .Field("_itemData", &ObjectPickup::_itemData)
      .Field("amount", &ObjectPickup::amount)
      .Field("offsetPosPickupObject", &ObjectPickup::offsetPosPickupObject)
      .Field("offsetRotPickupObject", &ObjectPickup::offsetRotPickupObject)
      .Field("offsetPosMarkerObject", &ObjectPickup::offsetPosMarkerObject)
      .Field("offsetPosThrowObject", &ObjectPickup::offsetPosThrowObject)
      .Field("ModelObject", &ObjectPickup::ModelObject)
      .Field("OnSpawnedInPlayerHand", &ObjectPickup::OnSpawnedInPlayerHand);
}

int ObjectPickup::TakeIntoBag() {
  InventoryManager* bag = InventoryManager::Instance.get();
  const int stored = bag ? bag->AddItem(_itemData.get(), amount) : 0;
  // Only what the bag took counts: a full bag drops the items again, and
  // those copies count when they are picked up.
  if (stored > 0) AchievementClass::OnItemCollected(_itemData.get(), stored);
  eng::Destroy(gameObject());
  return stored;
}

void ObjectPickup::Interact() { TakeIntoBag(); }

// Falls back to interactableName both when there is no item data and when looking up the item's
// name throws.
std::string ObjectPickup::GetInteractName() {
  try {
    if (_itemData) return _itemData->GetItemName();
  } catch (const std::exception&) {
  }
  return interactableName;
}

namespace {
// Recurses through the children, since a model's colliders may sit on any level of its hierarchy.
void CollidersOff(eng::GameObject* go) {
  for (eng::Collider* c : go->GetComponents<eng::Collider>()) c->SetEnabled(false);
  for (eng::Transform* child : go->transform().children()) CollidersOff(child->gameObject());
}
}  // namespace

void ObjectPickup::PickupObject(eng::Transform* pivot) {
  OnSpawnedInPlayerHand.Invoke();
  CollidersOff(gameObject());
  // Without a pivot the object stays where it is, but the event has already gone out and the
  // colliders are already off.
  if (!pivot) return;
  // The item's offsets are written to the pivot, and the item itself then sits at zero inside it.
  // Each pickup therefore overwrites the pose the previous item gave the pivot.
  pivot->SetLocalPosition(offsetPosPickupObject);
  pivot->SetLocalRotation(eng::QuatFromEuler(offsetRotPickupObject));
  transform().SetParent(pivot, false);
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
}
