/*
 * Fills the bag's slots from the player's item stacks and lets a stack be dragged from one slot to
 * another. The bag side redraws all its slots when enabled and whenever the inventory manager
 * raises OnAnyItemChanged. The drag side moves only a visual copy. The stack itself changes place
 * on a drop, through SwitchIndexSlot on the manager, so the slots are never edited directly by a
 * drag.
 */
#include "engine/ui/Canvas.h"
#include "panels/UIInventoryBag.h"
#include "panels/UIItemDragable.h"
#include "player/InventoryManager.h"

// ---- bag ---------------------------------------------------------------------

std::shared_ptr<ItemDataStatus> UIInventoryBag::StackInSlot(const InventoryManager& bag, int slotIndex) {
  // Empty entries are skipped, and if two stacks carry the same index the earlier one in the list
  // is shown.
  for (const auto& s : bag.playerItem)
    if (s && s->slotIndex == slotIndex) return s;
  return nullptr;
}

void UIInventoryBag::InitializeBag() {
  InventoryManager* bag = inventoryManager.get();
  for (size_t i = 0; i < slots.size(); ++i) {
    UIItemSlot* slot = slots[i].get();
    // A hole in the list is skipped but still uses up its number: with slot 1 missing, the next
    // slot keeps index 2.
    if (!slot) continue;
    slot->SetSlotIndex(static_cast<int>(i));
    std::shared_ptr<ItemDataStatus> stack = bag ? StackInSlot(*bag, static_cast<int>(i)) : nullptr;
    if (stack)
      slot->SetInitializeSlot(std::move(stack));
    else
      slot->SetEmpty();
  }
}

void UIInventoryBag::OnEnable() {
  // A manager already bound is kept. Start subscribes through this same handle.
  if (!inventoryManager) inventoryManager = InventoryManager::Instance.get();
  InitializeBag();
}

void UIInventoryBag::Start() {
  if (subscribed_) return;
  if (InventoryManager* bag = inventoryManager.get()) {
    // The subscription lasts until OnDestroy, not OnDisable, so a hidden bag keeps following
    // changes. The lambda holds this, so it must be removed before the object goes.
    bag->OnAnyItemChanged.Subscribe([this] { InitializeBag(); }, this);
    subscribed_ = true;
  }
}

void UIInventoryBag::OnDestroy() {
  if (InventoryManager* bag = inventoryManager.get()) bag->OnAnyItemChanged.UnsubscribeOwner(this);
}

// ---- dragging ------------------------------------------------------------------

void UIItemDragable::Awake() {
  if (!uIItemSlot) uIItemSlot = GetComponent<UIItemSlot>();
  if (!canvasGroup) canvasGroup = GetComponent<eng::CanvasGroup>();
  originalRectTransform = GetComponent<eng::RectTransform>();
}

void UIItemDragable::OnBeginDrag(eng::PointerEventData& e) {
  UIItemSlot* slot = uIItemSlot.get();
  eng::RectTransform* own = originalRectTransform.get();
  if (!slot || !slot->isHaveItem() || !own || cloneVisualToDrag.empty()) return;
  eng::Transform* parent = transform().parent();
  eng::GameObject* go = eng::Instantiate(cloneVisualToDrag, parent);
  UIItemSlot* copy = go ? go->GetComponentInChildren<UIItemSlot>(true) : nullptr;
  auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
  if (!copy || !rt) {
    // A copy lacking a slot or a rect can't be used, so it is removed and no drag begins.
    if (go) world().Destroy(go);
    return;
  }
  go->SetActive(true);
  copy->SetInitializeSlot(slot->currentItem);
  const eng::UiRect r = own->screenRect();
  // Both anchors meet in one point, so sizeDelta is the full size. The copy starts centred on the
  // source: x 100 and width 80 give 140.
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->sizeDelta = own->rect().size();
  rt->SetScreenPosition({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  // Above the whole panel: under the canvas itself.
  eng::RectTransform* canvasRect = canvasRectTransform.get();
  if (!canvasRect)
    if (eng::Canvas* c = own->rootCanvas()) canvasRect = c->GetComponent<eng::RectTransform>();
  if (canvasRect) rt->SetParent(canvasRect, true);
  clone = copy;
  e.dragGhost = go;
  if (eng::CanvasGroup* g = canvasGroup.get()) g->interactable = false;
}

void UIItemDragable::OnDrag(eng::PointerEventData& e) {
  UIItemSlot* copy = clone.get();
  if (!copy) return;
  if (auto* rt = copy->GetComponent<eng::RectTransform>()) rt->SetScreenPosition(e.position);
}

void UIItemDragable::DropClone() {
  // Both OnEndDrag and OnDisable come here. A second call finds no clone and just sets the group
  // interactable again.
  if (UIItemSlot* copy = clone.get()) world().Destroy(copy->gameObject());
  clone = nullptr;
  if (eng::CanvasGroup* g = canvasGroup.get()) g->interactable = true;
}

void UIItemDragable::OnEndDrag(eng::PointerEventData&) { DropClone(); }

// A drag cut short by the bag closing leaves no copy floating on screen.
void UIItemDragable::OnDisable() { DropClone(); }

void UIItemDragable::OnDrop(eng::PointerEventData& e) {
  // This runs on the slot under the pointer, while pointerDrag is the object the drag started
  // from.
  eng::GameObject* from = e.pointerDrag.get();
  UIItemSlot* dragged = from ? from->GetComponent<UIItemSlot>() : nullptr;
  UIItemSlot* here = uIItemSlot.get();
  InventoryManager* bag = InventoryManager::Instance.get();
  if (!dragged || !dragged->isHaveItem() || !here || !bag) return;
  // An occupied target passes its stack, so two stacks are involved. An empty one has no stack and
  // passes its slotUIItem instead.
  if (here->isHaveItem())
    bag->SwitchIndexSlot(dragged->GetCurrentItem(), here->GetCurrentItem());
  else
    bag->SwitchIndexSlot(dragged->GetCurrentItem(), here->slotUIItem);
}
