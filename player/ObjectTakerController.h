#pragma once
// The player's hand: shows the held inventory item in front of the camera,
// drops it on request, and eats held food (one item used up, health back by
// half the food's power, hunger by all of it).
#include "core/data/FeedDataSO.h"
#include "core/data/ItemData.h"
#include "core/save/SavedRecords.h"
#include "engine/anim/Animator.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"

class PlayerManager;
class InventoryManager;

class ObjectTakerController : public eng::Component {
 public:
  static inline eng::Handle<ObjectTakerController> Instance;

  eng::Handle<PlayerManager> playerManager;
  eng::Handle<InventoryManager> inventoryManager;
  eng::Handle<eng::GameObject> playerPickUpParent;
  eng::Handle<eng::Animator> pickupHandAnimator;
  eng::LocalizedString messagePlayerFullToEat;
  const ItemData* itemHolder = nullptr;
  bool isHold = false;
  eng::Handle<eng::GameObject> currentHoldItemObject;
  bool isEatingFood = false;

  // Seconds from pressing eat to the sound, and on to the food being used up.
  static constexpr float kEatSoundDelay = 0.3f;
  static constexpr float kEatFinishDelay = 0.7f;

  void OnCurrentHoldItemChanged(const ItemDataStatus* status);
  void HoldObject(const ItemData* item);
  void ResetHoldObject();
  void DropItem();
  void EatItem();
  void AnimationEat();
  void AnimationFeed();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<ObjectTakerController>& f);

 private:
  eng::Routine Eating(const FeedDataSO* food);
  InventoryManager* Inventory() const;
};
