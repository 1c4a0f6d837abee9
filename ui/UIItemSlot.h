#pragma once
// One inventory slot: the item's icon and amount. It shares the stack
// record with the bag, so a change the bag makes shows on the next
// inventory change; a stack that runs out empties the slot.
//
//   slot->SetSlotIndex(3);
//   slot->SetInitializeSlot(stack);   // shows it, follows the bag
//   slot->OnClickItemSlot.Subscribe([](ItemDataStatus* s) { ... });
//
// A stack of 0 or fewer shows as empty. Clicking an empty slot raises
// nothing.
#include <memory>

#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIItemSlot : public eng::Component {
 public:
  eng::Handle<eng::Image> _imageIcon;
  eng::Handle<eng::Label> _amountText;
  int slotUIItem = 0;
  std::shared_ptr<ItemDataStatus> currentItem;
  eng::Event<ItemDataStatus*> OnClickItemSlot;
  bool flagSubUpdate = false;

  int GetEmptySlotIndex() const { return slotUIItem; }
  ItemDataStatus* GetCurrentItem() const { return currentItem.get(); }
  bool isHaveItem() const { return currentItem != nullptr; }

  void SetSlotIndex(int indexSlot) { slotUIItem = indexSlot; }
  void SetInitializeSlot(std::shared_ptr<ItemDataStatus> itemStatus);
  void SetEmpty();
  // Bound to the slot's button.
  void ClickItemSlot();

  void OnDisable() override;
  static void Reflect(eng::FieldList<UIItemSlot>& f) {
    f.Field("_imageIcon", &UIItemSlot::_imageIcon)
        .Field("_amountText", &UIItemSlot::_amountText)
        .Field("slotUIItem", &UIItemSlot::slotUIItem)
        .Callable("ClickItemSlot", &UIItemSlot::ClickItemSlot);
  }

 private:
  void Refresh();
  void Show(bool on);
};
