/*
 * Lets the player feed one dino by clicking food stacks from the bag. Set picks the dino and binds
 * the card, while enabling the panel fills the slots and subscribes to their clicks. Until Set has
 * supplied a dino, clicks are refused.
 */
#include "ui/cards/UIFeedDinoStatus.h"

#include "core/data/FeedDataSO.h"
#include "creatures/ExplorationManager.h"
#include "player/InventoryManager.h"
#include "quests/QuestClass.h"
#include "ui/UIItemSlot.h"
#include "ui/cards/UIDinoCardStatus.h"

void UIFeedDinoStatus::Reflect(eng::FieldList<UIFeedDinoStatus>& f) {
  f.Field("dinoCard", &UIFeedDinoStatus::dinoCard)
      .Field("slots", &UIFeedDinoStatus::slots)
      .Field("misiFeedDinoFarm", &UIFeedDinoStatus::misiFeedDinoFarm);
}

void UIFeedDinoStatus::Set(OwnedDinoPtr overrideDinoStatus) {
  // A null argument falls back to the field's assist dino. If that is missing too, the card
  // receives null and draws its unknown placeholders.
  if (overrideDinoStatus) {
    dinoStatus = std::move(overrideDinoStatus);
  } else {
    if (!explorationManager) explorationManager = ExplorationManager::instance;
    ExplorationManager* field = explorationManager.get();
    dinoStatus = field ? field->playersDinoAssist : nullptr;
  }
  if (UIDinoCardStatus* card = dinoCard.get()) card->SetAllDinoStatus(dinoStatus);
}

void UIFeedDinoStatus::OnEnable() {
  if (!inventoryManager) inventoryManager = InventoryManager::Instance;
  InitializeBag();
}

void UIFeedDinoStatus::OnDisable() {
  // Clearing the flag along with the subscriptions lets the next OnEnable subscribe again; left
  // set, the slots would ignore clicks after reopening.
  for (auto& slot : slots)
    if (UIItemSlot* s = slot.get()) s->OnClickItemSlot.UnsubscribeOwner(this);
  flagSubsButtonItem = false;
}

void UIFeedDinoStatus::InitializeBag() {
  InventoryManager* bag = inventoryManager.get();
  std::vector<std::shared_ptr<ItemDataStatus>> foods;
  // GetAllFoodOwn yields raw pointers, but a slot shares ownership of its stack, so each one is
  // matched by address to the bag's shared_ptr.
  if (bag)
    for (ItemDataStatus* food : bag->GetAllFoodOwn())
      for (const auto& stack : bag->playerItem)
        if (stack.get() == food) foods.push_back(stack);

  const int count = static_cast<int>(foods.size());
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    UIItemSlot* slot = slots[static_cast<size_t>(i)].get();
    if (!slot) continue;
    // Slots below kAlwaysShownSlots stay visible even when empty; later ones appear only while a
    // food fills them. Foods beyond the last slot are not displayed.
    if (i >= kAlwaysShownSlots && i >= count) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->gameObject()->SetActive(true);
    if (i < count)
      slot->SetInitializeSlot(foods[static_cast<size_t>(i)]);
    else
      slot->SetEmpty();
    if (!flagSubsButtonItem) slot->OnClickItemSlot.Subscribe([this](ItemDataStatus* s) { FeedFromSlot(s); }, this);
  }
  flagSubsButtonItem = true;
}

void UIFeedDinoStatus::FeedFromSlot(ItemDataStatus* stack) {
  // Only food can be fed; anything else, or no dino to feed, is a refused click.
  const auto* food = stack ? dynamic_cast<const FeedDataSO*>(stack->itemData.get()) : nullptr;
  OwnedDino* dino = dinoStatus.get();
  if (!food || !dino) {
    eng::Log::DebugWarning("CLICKED SLOT, GA BISA FEED");
    return;
  }
  // Starts false so the quest completes only when GetFeed reports success.
  bool isSuccess = false;
  dino->GetFeed(food, isSuccess);
  if (isSuccess && misiFeedDinoFarm) QuestClass::ManualCompleteQuest(misiFeedDinoFarm.get());
}
