/*
 * Draws a shared stack record and redraws it on bag changes by passing the held record through
 * SetInitializeSlot again. The first non-empty stack subscribes the slot; OnDisable drops that
 * subscription, and the next non-empty stack makes it anew.
 */
#include "ui/UIItemSlot.h"

#include <string>

#include "player/InventoryManager.h"

void UIItemSlot::Show(bool on) {
  if (eng::Image* icon = _imageIcon.get()) icon->gameObject()->SetActive(on);
  if (eng::Label* l = _amountText.get()) l->gameObject()->SetActive(on);
}

void UIItemSlot::SetInitializeSlot(std::shared_ptr<ItemDataStatus> itemStatus) {
  // An empty or spent stack (or a negative one from a damaged save) is no item.
  if (!itemStatus || itemStatus->amount <= 0) {
    SetEmpty();
    return;
  }
  Show(true);
  if (eng::Image* icon = _imageIcon.get()) icon->sprite = itemStatus->itemData ? itemStatus->itemData->itemIcon : "";
  if (eng::Label* l = _amountText.get()) l->SetText(std::to_string(itemStatus->amount));
  currentItem = std::move(itemStatus);
  // Refresh comes back through here on bag changes, so the flag keeps the slot at one
  // subscription.
  if (flagSubUpdate) return;
  if (InventoryManager* bag = InventoryManager::Instance.get()) {
    bag->OnAnyItemChanged.Subscribe([this] { Refresh(); }, this);
    flagSubUpdate = true;
  }
}

void UIItemSlot::SetEmpty() {
  Show(false);
  currentItem.reset();
}

// Passed by value: the copy keeps the record alive while SetEmpty resets currentItem.
void UIItemSlot::Refresh() { SetInitializeSlot(currentItem); }

void UIItemSlot::ClickItemSlot() {
  if (currentItem) OnClickItemSlot.Invoke(currentItem.get());
}

void UIItemSlot::OnDisable() {
  if (InventoryManager* bag = InventoryManager::Instance.get()) bag->OnAnyItemChanged.UnsubscribeOwner(this);
  flagSubUpdate = false;
}
