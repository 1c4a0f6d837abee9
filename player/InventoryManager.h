#pragma once
// The player's bag: one stack per item kind in numbered slots (40), and the
// stack held in the player's hand.
//
// Stacks are shared records so the hand and the bag widgets can hold on to
// one while the list changes; a stack that runs out leaves the list and the
// hand at once.
#include <memory>
#include <string>
#include <vector>

#include "core/data/ItemData.h"
#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"

class InventoryManager : public eng::Component, public InventorySaveArea {
 public:
  static inline eng::Handle<InventoryManager> Instance;

  std::shared_ptr<ItemDataStatus> currentHoldItem;
  int maxInventoryBagSlot = 40;
  std::vector<std::shared_ptr<ItemDataStatus>> playerItem;
  eng::Event<> OnAnyItemChanged;
  // The new held stack, or null for an empty hand.
  eng::Event<const ItemDataStatus*> OnCurrentHoldItemChanged;
  bool isFlagging = false;
  int flagTry = 3;
  int flagCount = 0;

  // ---- queries --------------------------------------------------------------
  // The item's stack; with isAutoAdd a missing one is made in the smallest
  // free slot (isMaxSlot tells when that slot is outside the bag).
  ItemDataStatus* GetItemStatus(const ItemData* item, bool isAutoAdd, bool& isMaxSlot);
  int GetItemAmount(const ItemData* item) const;
  // Whether AddItem would keep the item: its stack exists or a slot is free.
  bool CanStore(const ItemData* item) const;
  ItemDataStatus* GetMatchSlotIndex(int slotIndexToMatch) const;
  std::vector<ItemDataStatus*> GetAllFoodOwn() const;
  bool IsHoldingSomething() const { return currentHoldItem && currentHoldItem->itemData; }
  bool IsHoldingAnyFood() const;
  bool IsHoldingAnyEgg() const;
  const ItemData* CheckItemHold() const { return currentHoldItem ? currentHoldItem->itemData.get() : nullptr; }
  bool IsHoldToSellItem(const ItemData* item) const;
  std::string GetItemName(const ItemData* item) const;
  std::string GetItemSellAmount(const ItemData* item, int amountToSell) const;

  // ---- changes --------------------------------------------------------------
  // Puts `amount` of the item in the bag and in the hand; returns how many
  // were stored: 0 when refused (no item, an amount below 1) or when a new
  // kind finds the bag full (the items are then dropped in front of the player).
  int AddItem(const ItemData* item, int amount);
  void DecreaseItem(const ItemData* item, int amount);
  void DropItem(const ItemData* itemToDrop, bool isDropAll);
  void SelectItemToHold(const ItemData* itemSO, bool isQuick);
  void SelectItemToHold(const ItemDataStatus* itemStatus);
  void SwitchIndexSlot(ItemDataStatus* itemSource, ItemDataStatus* itemDestination);
  void SwitchIndexSlot(ItemDataStatus* itemSource, int slotIndexDestination);
  void SetMaxInventorySlot(int slots) { maxInventoryBagSlot = slots; }
  void ClearItemWARNING();

  // InventorySaveArea
  std::vector<ItemDataStatus> GetItemsToSave() const override;
  void LoadInventory(std::vector<ItemDataStatus> items) override;

  void Awake() override;
  void Start() override;
  static void Reflect(eng::FieldList<InventoryManager>& f);

 private:
  int SmallestFreeSlot() const;
  std::shared_ptr<ItemDataStatus> StackOf(const ItemData* item) const;
  std::shared_ptr<ItemDataStatus> Shared(const ItemDataStatus* status) const;
  // Re-links items from their ids and repairs what a save may hold wrong:
  // empty stacks, duplicate ids, slots outside the bag or used twice.
  void RelinkAndRepair();
  void SpawnInFront(const ItemData* item) const;
  void StartEmptyHandRepeat();
  eng::Routine EmptyHandRepeat();
  eng::Routine EmptyHandAfterLoad();
  void Save();
  bool HandIsEating() const;
};
