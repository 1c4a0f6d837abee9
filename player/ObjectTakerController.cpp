/*
 * Keeps the object in the player's hand in step with the inventory and lets the player drop or eat
 * what is held. The inventory's hold event drives HoldObject and ResetHoldObject, which swap the
 * spawned model and set itemHolder and isHold. DropItem and EatItem act on itemHolder and change
 * the bag through InventoryManager. Eating runs as a coroutine guarded by isEatingFood, and the
 * food is taken from the bag only at its end.
 */
#include "player/ObjectTakerController.h"

#include "core/notifications/NotificationManager.h"
#include "core/settings/LoadLocalize.h"
#include "core/settings/SfxManager.h"
#include "creatures/HealthClass.h"
#include "engine/physics/Collider.h"
#include "player/HoldableObject.h"
#include "player/InventoryManager.h"
#include "player/PlayerHungerManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"

void ObjectTakerController::Reflect(eng::FieldList<ObjectTakerController>& f) {
  f.Field("playerManager", &ObjectTakerController::playerManager)
      .Field("playerPickUpParent", &ObjectTakerController::playerPickUpParent)
      .Field("pickupHandAnimator", &ObjectTakerController::pickupHandAnimator)
      .Field("messagePlayerFullToEat", &ObjectTakerController::messagePlayerFullToEat)
      .Callable("DropItem", &ObjectTakerController::DropItem)
      .Callable("EatItem", &ObjectTakerController::EatItem);
}

void ObjectTakerController::Awake() {
  if (!playerManager) playerManager = GetComponent<PlayerManager>();
  eng::ClaimSceneSingletonIfEmpty(this, Instance);
}

void ObjectTakerController::Start() {
  if (!playerManager) playerManager = GetComponent<PlayerManager>();
  inventoryManager = InventoryManager::Instance.get();
  // Subscribed with this as owner, which is what UnsubscribeOwner matches in OnDestroy; without
  // that the lambda could be called on a destroyed object.
  if (InventoryManager* inv = Inventory())
    inv->OnCurrentHoldItemChanged.Subscribe([this](const ItemDataStatus* s) { OnCurrentHoldItemChanged(s); }, this);
}

void ObjectTakerController::OnDestroy() {
  if (InventoryManager* inv = Inventory()) inv->OnCurrentHoldItemChanged.UnsubscribeOwner(this);
}

InventoryManager* ObjectTakerController::Inventory() const { return inventoryManager.get(); }

void ObjectTakerController::OnCurrentHoldItemChanged(const ItemDataStatus* status) {
  // A null status means an empty hand. A status whose itemData is null still goes to HoldObject,
  // which removes the old model and spawns none.
  if (!status) {
    ResetHoldObject();
    return;
  }
  HoldObject(status->itemData.get());
  eng::Log::DebugWarning("Hold: " + (status->itemData ? status->itemData->id : std::string("Null")));
}

void ObjectTakerController::HoldObject(const ItemData* item) {
  if (PlayerManager* pm = playerManager.get())
    if (PlayerTool* tool = pm->tool.get()) tool->SelectTool(0);
  // The old model goes before the new one is spawned, so two held objects never pile up on the
  // pivot.
  if (eng::GameObject* old = currentHoldItemObject.get()) world().Destroy(old);
  currentHoldItemObject = nullptr;
  if (item && !item->Object.empty()) {
    eng::GameObject* copy = eng::Instantiate(item->Object, eng::Vec3(0), eng::Quat(1, 0, 0, 0));
    if (copy) {
      eng::Transform* pivot = playerPickUpParent ? &playerPickUpParent->transform() : &transform();
      if (auto* holdable = copy->GetComponent<HoldableObject>()) {
        holdable->PickupObject(pivot);
      } else {
        // No pickup component: carry it all the same, without its colliders.
        for (eng::Collider* c : copy->GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(false);
        copy->transform().SetParent(pivot, false);
        copy->transform().SetLocalPosition(eng::Vec3(0));
      }
      currentHoldItemObject = copy;
    }
  }
  // Set even when the item has no model or spawning failed, so such an item can still be eaten or
  // dropped. With a null item isHold is true while itemHolder is null, which is why DropItem and
  // EatItem test itemHolder.
  itemHolder = item;
  isHold = true;
}

void ObjectTakerController::ResetHoldObject() {
  // Makes repeated calls harmless, for example when the inventory's event has already emptied the
  // hand during DropItem.
  if (!isHold) return;
  if (eng::GameObject* held = currentHoldItemObject.get()) world().Destroy(held);
  currentHoldItemObject = nullptr;
  itemHolder = nullptr;
  isHold = false;
}

void ObjectTakerController::DropItem() {
  if (!itemHolder) return;  // an empty hand has nothing to drop
  if (InventoryManager* inv = Inventory()) inv->DropItem(itemHolder, false);
  ResetHoldObject();
}

void ObjectTakerController::EatItem() {
  if (isEatingFood || !itemHolder) return;
  // Only feed items can be eaten; any other held item is ignored without a message.
  const auto* food = dynamic_cast<const FeedDataSO*>(itemHolder);
  if (!food) return;
  PlayerManager* pm = playerManager.get();
  HealthClass* health = pm ? pm->health.get() : nullptr;
  PlayerHungerManager* hunger = PlayerHungerManager::instance.get();
  // A missing health or hunger component counts as full, so it never justifies eating by itself.
  // Eating is refused only when both are full: full health with hunger below its maximum still
  // goes ahead.
  bool healthFull = !health || health->IsHealthFull();
  bool hungerFull = !hunger || hunger->IsHungerFull();
  if (healthFull && hungerFull) {
    if (NotificationManager* toast = NotificationManager::instance.get())
      toast->AddWarningToQueue(LoadLocalize::LoadString(messagePlayerFullToEat, "You are full"));
    return;
  }
  // Set before the coroutine starts so that a second press during the delays is refused. Eating
  // clears it on both of its exits.
  isEatingFood = true;
  AnimationEat();
  StartCoroutine(Eating(food));
}

// Works on the food passed in rather than on itemHolder, which can change or become null during
// the waits.
eng::Routine ObjectTakerController::Eating(const FeedDataSO* food) {
  co_await eng::WaitForSeconds{kEatSoundDelay};
  if (SfxManager* sfx = SfxManager::Instance.get()) sfx->PlaySfxPlayerEat();
  co_await eng::WaitForSeconds{kEatFinishDelay};
  // The food that was in hand when eating began is the one eaten; if it
  // left the bag meanwhile (sold, fed, dropped) there is nothing to eat.
  InventoryManager* inv = Inventory();
  if (!inv || inv->GetItemAmount(food) <= 0) {
    eng::Log::DebugWarning("EAT CANCELLED: " + food->id + " IS GONE");
    isEatingFood = false;
    co_return;
  }
  // Removing the last piece can empty the hand and clear itemHolder through the hold event, so the
  // lines below read the effects from food.
  inv->DecreaseItem(food, 1);
  if (PlayerManager* pm = playerManager.get()) {
    // Healing is half of the feed power, while hunger gets all of it: a feedPower of 30 heals 15
    // and adds 30 hunger.
    pm->PlayerGetHeal(eng::Mathf::RoundToInt(static_cast<float>(food->feedPower) * 0.5f));
    pm->PlayerGetHungerAdd(food->feedPower);
  }
  isEatingFood = false;
}

// Only sets the trigger; the timing of the sound and the effect comes from the delays in Eating,
// so a missing animator does not stop the meal.
void ObjectTakerController::AnimationEat() {
  if (eng::Animator* a = pickupHandAnimator.get()) a->SetTrigger("eat");
}

void ObjectTakerController::AnimationFeed() {
  if (eng::Animator* a = pickupHandAnimator.get()) a->SetTrigger("feed");
}
