#pragma once
// The quick-slot bar: the bag's first slots, refilled after every bag
// change. Hidden while a dialogue runs and while the HUD is off.
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"

class InventoryManager;
class PlayerManager;
class UIQuickSlotItem;

class UIQuickSlotHandler : public eng::Component {
 public:
  eng::Handle<InventoryManager> inventoryManager;  // taken on the first frame
  eng::Handle<eng::CanvasGroup> canvasGroup;       // own, taken when created
  std::vector<eng::Handle<UIQuickSlotItem>> quickSlot;

  void InitializeQuickSlot();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<UIQuickSlotHandler>& f);

 private:
  eng::Handle<PlayerManager> subPlayer_;
  eng::Subscription anySub_ = 0, hudSub_ = 0, dialogueStartSub_ = 0, dialogueEndSub_ = 0;
};
