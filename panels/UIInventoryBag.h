#pragma once
// The bag panel: slot widget i shows the stack in bag slot i, and the whole
// bag is drawn again on every inventory change. The first slots are the
// ones the HUD's quick slots show, so dragging a stack there puts it at
// hand. A bag with fewer widgets than slots leaves the higher slots unseen.
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "ui/UIItemSlot.h"

class InventoryManager;

class UIInventoryBag : public eng::Component {
 public:
  eng::Handle<InventoryManager> inventoryManager;
  std::vector<eng::Handle<UIItemSlot>> slots;

  void InitializeBag();
  void ClosePanel() { gameObject()->SetActive(false); }

  // The shared stack in a bag slot, or none.
  static std::shared_ptr<ItemDataStatus> StackInSlot(const InventoryManager& bag, int slotIndex);

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIInventoryBag>& f) {
    f.Field("slots", &UIInventoryBag::slots).Callable("ClosePanel", &UIInventoryBag::ClosePanel);
  }

 private:
  bool subscribed_ = false;
};
