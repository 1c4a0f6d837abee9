#pragma once
// An item lying in the world: using it puts the item in the bag (and the
// hand) and removes it; the hand turns a copy of it into the held model.
#include "core/data/ItemData.h"
#include "engine/runtime/Runtime.h"
#include "player/HoldableObject.h"
#include "player/InteractableObject.h"

class ObjectPickup : public InteractableObject, public HoldableObject {
 public:
  eng::AssetRef<ItemData> _itemData;
  int amount = 1;
  eng::Vec3 offsetPosPickupObject{0, 0, 0};
  eng::Vec3 offsetRotPickupObject{0, 0, 0};
  eng::Vec3 offsetPosMarkerObject{0, 0, 0};
  eng::Vec3 offsetPosThrowObject{0, 0, 0};
  eng::Handle<eng::GameObject> ModelObject;
  eng::SceneEvent OnSpawnedInPlayerHand;

  eng::GameObject* GetModelVisual() const { return ModelObject.get(); }

  void Interact() override;
  std::string GetInteractName() override;
  void PickupObject(eng::Transform* pivot) override;

  static void Reflect(eng::FieldList<ObjectPickup>& f);

 protected:
  // Puts the items in the bag, counts what the bag took and removes the
  // pickup. Returns how many were stored.
  int TakeIntoBag();
};
