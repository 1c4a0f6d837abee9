/*
 * Fills a row of item slots from the bag and shows or hides the row through its canvas group.
 * Start hooks up the bag, dialogue and player events, then does the first fill; every bag event
 * runs the same full refill. OnDestroy releases the hooks.
 */
#include "ui/hud/UIQuickSlotHandler.h"

#include "engine/dialogue/DialogueTreeController.h"
#include "player/InventoryManager.h"
#include "player/PlayerManager.h"
#include "ui/hud/HudGate.h"
#include "ui/hud/UIQuickSlotItem.h"

void UIQuickSlotHandler::Reflect(eng::FieldList<UIQuickSlotHandler>& f) {
  f.Field("quickSlot", &UIQuickSlotHandler::quickSlot)
      .Callable("InitializeQuickSlot", &UIQuickSlotHandler::InitializeQuickSlot);
}

void UIQuickSlotHandler::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
}

void UIQuickSlotHandler::Start() {
  inventoryManager = InventoryManager::Instance;
  if (InventoryManager* bag = inventoryManager.get())
    anySub_ = bag->OnAnyItemChanged.Subscribe([this] { InitializeQuickSlot(); }, this);
  // The dialogue events are static, so they are subscribed without looking for an instance, and
  // OnDestroy can release them without a null check.
  dialogueStartSub_ = eng::DialogueTreeController::OnDialogueStarted.Subscribe(
      [this](eng::DialogueTreeController*) { hud::SetGroupShown(canvasGroup.get(), false); }, this);
  dialogueEndSub_ = eng::DialogueTreeController::OnDialogueFinished.Subscribe(
      [this](eng::DialogueTreeController*) { hud::SetGroupShown(canvasGroup.get(), true); }, this);
  if (PlayerManager* player = PlayerManager::instance.get()) {
    hudSub_ =
        player->OnActivatePlayerHUD.Subscribe([this](bool on) { hud::SetGroupShown(canvasGroup.get(), on); }, this);
    // Remembers which player was subscribed to, so OnDestroy releases the id on that one and not
    // on whichever is current by then.
    subPlayer_ = player;
  }
  InitializeQuickSlot();
}

void UIQuickSlotHandler::OnDestroy() {
  eng::DialogueTreeController::OnDialogueStarted.Unsubscribe(dialogueStartSub_);
  eng::DialogueTreeController::OnDialogueFinished.Unsubscribe(dialogueEndSub_);
  if (InventoryManager* bag = inventoryManager.get()) bag->OnAnyItemChanged.Unsubscribe(anySub_);
  if (PlayerManager* player = subPlayer_.get()) player->OnActivatePlayerHUD.Unsubscribe(hudSub_);
}

void UIQuickSlotHandler::InitializeQuickSlot() {
  InventoryManager* bag = inventoryManager.get();
  for (size_t i = 0; i < quickSlot.size(); ++i) {
    UIQuickSlotItem* item = quickSlot[i].get();
    // The refill may reach an item whose own Awake has not run yet, so the slot component is
    // looked up here as well.
    if (item && !item->uiItem) item->uiItem = item->GetComponent<UIItemSlot>();
    UIItemSlot* slot = item ? item->uiItem.get() : nullptr;
    // A missing entry still uses up its index: with entry 1 unset, entry 2 goes on showing bag
    // slot 2.
    if (!slot) continue;
    const int index = static_cast<int>(i);
    slot->SetSlotIndex(index);
    // The bag's stack whose slot is this one (shared, so the slot follows it).
    std::shared_ptr<ItemDataStatus> stack;
    // Matches by slotIndex, not by place in the list: a stack with slotIndex 2 lands in the third
    // entry wherever it is stored. The first match wins, and without a bag every slot is emptied.
    if (bag)
      for (const auto& s : bag->playerItem)
        if (s && s->slotIndex == index) {
          stack = s;
          break;
        }
    if (stack)
      slot->SetInitializeSlot(stack);
    else
      slot->SetEmpty();
  }
}
