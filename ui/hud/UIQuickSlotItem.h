#pragma once
// One quick slot: shows a bag stack and, tapped, puts it in the hand.
#include "engine/runtime/Runtime.h"
#include "ui/UIItemSlot.h"

class InventoryManager;

class UIQuickSlotItem : public eng::Component {
 public:
  eng::Handle<UIItemSlot> uiItem;                  // on the same object, taken when created
  eng::Handle<InventoryManager> inventoryManager;  // taken on the first frame

  // An empty slot empties the hand (nothing changes when it is already empty).
  void SelectItem();

  void Awake() override;
  void Start() override;
  static void Reflect(eng::FieldList<UIQuickSlotItem>& f);
};
