/*
 * Passes a tap on to the bag, giving it the item that the slot component currently holds.
 */
#include "ui/hud/UIQuickSlotItem.h"

#include "player/InventoryManager.h"

void UIQuickSlotItem::Reflect(eng::FieldList<UIQuickSlotItem>& f) {
  f.Callable("SelectItem", &UIQuickSlotItem::SelectItem);
}

void UIQuickSlotItem::Awake() {
  if (!uiItem) uiItem = GetComponent<UIItemSlot>();
}

void UIQuickSlotItem::Start() { inventoryManager = InventoryManager::Instance; }

void UIQuickSlotItem::SelectItem() {
  // A tap may come before Start has stored the bag, so the shared instance serves as fallback.
  InventoryManager* bag = inventoryManager ? inventoryManager.get() : InventoryManager::Instance.get();
  if (!bag) return;
  UIItemSlot* slot = uiItem.get();
  bag->SelectItemToHold(slot ? slot->GetCurrentItem() : nullptr);
}
