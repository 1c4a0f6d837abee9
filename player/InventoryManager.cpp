/*
 * Keeps the player's bag as a list of stacks, one per item, and the stack currently in hand.
 * Changes go through AddItem, DecreaseItem, DropItem and SwitchIndexSlot, which raise the change
 * events and save at once. The order of the list means nothing to the bag layout; each stack's
 * slotIndex does. Loaded or authored stacks pass through RelinkAndRepair, which restores the rules
 * the rest relies on: positive amounts, one stack per item id and no shared slots.
 */
#include "player/InventoryManager.h"

#include <algorithm>
#include <set>

#include "core/data/DinoPoopItemSO.h"
#include "core/data/EggDataSO.h"
#include "core/data/FeedDataSO.h"
#include "core/databases/AllItemDatabase.h"
#include "core/helpers/GetPositionClass.h"
#include "core/save/SaveManager.h"
#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"
#include "player/ObjectPickup.h"
#include "player/ObjectTakerController.h"

void InventoryManager::Reflect(eng::FieldList<InventoryManager>& f) {
  f.Field("maxInventoryBagSlot", &InventoryManager::maxInventoryBagSlot)
      .Field("flagTry", &InventoryManager::flagTry)
      .Custom("playerItem", [](InventoryManager& m, const eng::Json& j, eng::LoadContext& ctx) {
        // Read as plain values first, then each is wrapped in a shared_ptr, because the bag and
        // currentHoldItem share ownership of a stack.
        std::vector<ItemDataStatus> stacks;
        eng::ReadField(j, stacks, ctx);
        m.playerItem.clear();
        for (auto& s : stacks) m.playerItem.push_back(std::make_shared<ItemDataStatus>(std::move(s)));
      });
}

void InventoryManager::Awake() { eng::ClaimPersistentSingleton(this, Instance); }

void InventoryManager::Start() {
  // Only the instance that won the singleton claim in Awake repairs its bag.
  if (Instance.get() != this) return;
  RelinkAndRepair();
}

void InventoryManager::Save() {
  if (SaveManager* save = SaveManager::Instance.get()) save->SaveInventory(true);
}

bool InventoryManager::HandIsEating() const {
  ObjectTakerController* hand = ObjectTakerController::Instance.get();
  return hand && hand->isEatingFood;
}

// ---- queries ----------------------------------------------------------------

std::shared_ptr<ItemDataStatus> InventoryManager::StackOf(const ItemData* item) const {
  if (!item) return nullptr;
  for (const auto& s : playerItem)
    if (s->itemData.get() == item) return s;
  return nullptr;
}

// Turns a raw pointer from a caller back into the owning one, and doubles as the test that the
// stack is still in the bag. The pointer is only compared, so one to a removed stack gives null.
std::shared_ptr<ItemDataStatus> InventoryManager::Shared(const ItemDataStatus* status) const {
  if (!status) return nullptr;
  for (const auto& s : playerItem)
    if (s.get() == status) return s;
  return nullptr;
}

// Fills gaps first: with slots 0, 1 and 3 used it returns 2. The result may be maxInventoryBagSlot
// or more, which is how callers recognise a full bag.
int InventoryManager::SmallestFreeSlot() const {
  std::set<int> used;
  for (const auto& s : playerItem) used.insert(s->slotIndex);
  int slot = 0;
  while (used.count(slot)) ++slot;
  return slot;
}

// With isAutoAdd a missing item gets a new stack of amount 0, which the caller must raise, as
// RelinkAndRepair drops empty stacks. The stack is added even when the bag is full, and isMaxSlot
// then reports it; AddItem checks for room beforehand to avoid that.
ItemDataStatus* InventoryManager::GetItemStatus(const ItemData* item, bool isAutoAdd, bool& isMaxSlot) {
  isMaxSlot = false;
  if (auto s = StackOf(item)) return s.get();
  if (!isAutoAdd || !item) return nullptr;
  auto s = std::make_shared<ItemDataStatus>();
  s->itemData = eng::AssetRef<ItemData>(item);
  s->itemID = item->itemID.empty() ? item->id : item->itemID;
  s->amount = 0;
  s->slotIndex = SmallestFreeSlot();
  playerItem.push_back(s);
  eng::Log::Debug("Slot:" + std::to_string(s->slotIndex) + " |Added: " + item->GetItemName());
  isMaxSlot = s->slotIndex >= maxInventoryBagSlot;
  return s.get();
}

// A full bag can still take more of an item it already has, because amounts have no limit per
// slot.
bool InventoryManager::CanStore(const ItemData* item) const {
  return item && (StackOf(item) || SmallestFreeSlot() < maxInventoryBagSlot);
}

int InventoryManager::GetItemAmount(const ItemData* item) const {
  auto s = StackOf(item);
  return s ? s->amount : 0;
}

ItemDataStatus* InventoryManager::GetMatchSlotIndex(int slotIndexToMatch) const {
  for (const auto& s : playerItem)
    if (s->slotIndex == slotIndexToMatch) return s.get();
  return nullptr;
}

std::vector<ItemDataStatus*> InventoryManager::GetAllFoodOwn() const {
  std::vector<ItemDataStatus*> out;
  for (const auto& s : playerItem)
    if (dynamic_cast<const FeedDataSO*>(s->itemData.get())) out.push_back(s.get());
  return out;
}

bool InventoryManager::IsHoldingAnyFood() const { return dynamic_cast<const FeedDataSO*>(CheckItemHold()) != nullptr; }

bool InventoryManager::IsHoldingAnyEgg() const { return dynamic_cast<const EggDataSO*>(CheckItemHold()) != nullptr; }

// Only feed and dung can be sold from the hand, and only when that very item is held.
bool InventoryManager::IsHoldToSellItem(const ItemData* item) const {
  if (!item || !IsHoldingSomething()) return false;
  bool sellable = dynamic_cast<const FeedDataSO*>(item) || dynamic_cast<const DinoPoopItemSO*>(item);
  return sellable && CheckItemHold() == item;
}

std::string InventoryManager::GetItemName(const ItemData* item) const { return item ? item->GetItemName() : ""; }

// The total is capped instead of overflowing when price times amount is too large for the amount
// type.
std::string InventoryManager::GetItemSellAmount(const ItemData* item, int amountToSell) const {
  if (!item || amountToSell <= 0) return "0";
  return CurrencyClass::GetCurrencyString(item->soldPrice.currencyType,
                                          CurrencyManager::SaturatingMul(item->soldPrice.amount, amountToSell));
}

// ---- changes ----------------------------------------------------------------

void InventoryManager::SpawnInFront(const ItemData* item) const {
  if (item->Object.empty()) {
    eng::Log::DebugWarning("ITEM " + item->id + " HAS NO WORLD OBJECT TO DROP");
    return;
  }
  eng::GameObject* copy =
      eng::Instantiate(item->Object, GetPositionClass::GetPositionInFrontOfPlayer(), eng::Quat(1, 0, 0, 0));
  // Each copy is one unit of this very item, whatever the shared world
  // template was authored with.
  if (ObjectPickup* pickup = copy ? copy->GetComponent<ObjectPickup>() : nullptr) {
    pickup->_itemData = eng::AssetRef<ItemData>(item);
    pickup->amount = 1;
  }
}

// Returns how many units went into the bag: the full amount, or 0 when refused or when the bag was
// full and the units were placed in the world instead. A successful add also puts the item in the
// player's hand.
int InventoryManager::AddItem(const ItemData* item, int amount) {
  eng::Log::Debug("Add:" + (item ? item->GetItemName() : std::string("Null")));
  if (!item) {
    eng::Log::DebugWarning("<color=red>ADD ITEM REFUSED: NO ITEM</color>");
    return 0;
  }
  if (amount < 1) {
    eng::Log::DebugWarning("<color=red>ADD ITEM REFUSED: AMOUNT " + std::to_string(amount) + "</color>");
    return 0;
  }
  if (!StackOf(item) && SmallestFreeSlot() >= maxInventoryBagSlot) {
    // A full bag takes no new kind: the items stay in the world for later.
    eng::Log::DebugWarning("BAG FULL, " + item->GetItemName() + " DROPPED");
    for (int i = 0; i < amount; ++i) SpawnInFront(item);
    return 0;
  }
  bool isMaxSlot = false;
  // Not null here: the item was checked above and isAutoAdd is true.
  ItemDataStatus* stack = GetItemStatus(item, true, isMaxSlot);
  stack->amount = CurrencyManager::SaturatingAdd(stack->amount, amount);
  OnAnyItemChanged.Invoke();
  SelectItemToHold(item, false);
  Save();
  return amount;
}

// Taking more than there is removes the stack: 3 minus 5 gives -2, and anything at or below 0
// leaves the bag. An item the bag does not have changes no amount but still empties the hand.
void InventoryManager::DecreaseItem(const ItemData* item, int amount) {
  if (amount < 0) {
    eng::Log::DebugWarning("<color=red>DECREASE ITEM REFUSED: AMOUNT " + std::to_string(amount) + "</color>");
    return;
  }
  auto stack = StackOf(item);
  if (stack) {
    stack->amount -= amount;
    if (stack->amount <= 0) {
      std::erase(playerItem, stack);
      // The cast picks the overload that takes a stack; a bare nullptr would fit both.
      SelectItemToHold(static_cast<const ItemDataStatus*>(nullptr));
      // The hand may be busy eating and ignore that request; a stack that
      // left the bag must not stay in it either way.
      if (currentHoldItem == stack) currentHoldItem = nullptr;
      OnCurrentHoldItemChanged.Invoke(nullptr);
      eng::Log::Debug("EMPTY ITEM");
    }
  } else {
    SelectItemToHold(static_cast<const ItemDataStatus*>(nullptr));
    OnCurrentHoldItemChanged.Invoke(nullptr);
  }
  OnAnyItemChanged.Invoke();
  Save();
}

void InventoryManager::DropItem(const ItemData* itemToDrop, bool isDropAll) {
  auto stack = StackOf(itemToDrop);
  if (!stack) return;  // nothing of it to drop
  // Read once before the loop, since DecreaseItem lowers stack->amount on every pass. The local
  // shared_ptr keeps the stack alive after the last unit removes it from the bag.
  int count = isDropAll ? stack->amount : 1;
  for (int i = 0; i < count; ++i) {
    SpawnInFront(itemToDrop);
    DecreaseItem(itemToDrop, 1);
  }
  SelectItemToHold(static_cast<const ItemDataStatus*>(nullptr));
  Save();
}

// Selects by item, and unlike the overload below it does not wait for the hand to finish eating.
// An item that is not in the bag, or null, empties the hand. The empty-hand repeat starts even if
// the hand was empty already.
void InventoryManager::SelectItemToHold(const ItemData* itemSO, bool /*isQuick*/) {
  auto stack = StackOf(itemSO);
  bool changed = stack != currentHoldItem;
  currentHoldItem = stack;
  if (changed) OnCurrentHoldItemChanged.Invoke(stack.get());
  if (!stack) StartEmptyHandRepeat();
}

// Ignored while the hand is eating. Listeners are told only when the item differs, and a stack
// that is no longer in the bag counts as an empty hand.
void InventoryManager::SelectItemToHold(const ItemDataStatus* itemStatus) {
  if (HandIsEating()) return;
  const ItemData* before = CheckItemHold();
  auto stack = Shared(itemStatus);
  const ItemData* after = stack ? stack->itemData.get() : nullptr;
  currentHoldItem = stack;
  if (before != after) {
    OnCurrentHoldItemChanged.Invoke(stack.get());
    if (!stack) StartEmptyHandRepeat();
  }
}

void InventoryManager::StartEmptyHandRepeat() { StartCoroutine(EmptyHandRepeat()); }

// Tells listeners several times, once per frame, that the hand is empty. With flagTry 3 the event
// goes out three times with two waits between, and the count returns to 0 for the next run. With
// flagTry 0 it is not raised at all.
eng::Routine InventoryManager::EmptyHandRepeat() {
  if (isFlagging) co_await eng::NextFrame{};
  isFlagging = true;
  while (flagCount < flagTry) {
    // Something was taken in hand meanwhile: the hand is no longer empty.
    if (currentHoldItem) break;
    OnCurrentHoldItemChanged.Invoke(nullptr);
    if (++flagCount >= flagTry) break;
    co_await eng::WaitForEndOfFrame{};
  }
  flagCount = 0;
}

// Swaps two stacks' places by their slot numbers; the list itself is not reordered.
void InventoryManager::SwitchIndexSlot(ItemDataStatus* itemSource, ItemDataStatus* itemDestination) {
  if (!Shared(itemSource) || !Shared(itemDestination)) return;
  std::swap(itemSource->slotIndex, itemDestination->slotIndex);
  OnAnyItemChanged.Invoke();
  Save();
}

void InventoryManager::SwitchIndexSlot(ItemDataStatus* itemSource, int slotIndexDestination) {
  if (!Shared(itemSource)) return;
  ItemDataStatus* occupant = GetMatchSlotIndex(slotIndexDestination);
  // Moving a stack onto its own slot passes, since the occupant is then the stack itself. An
  // occupied slot needs the swap overload.
  if (slotIndexDestination < 0 || slotIndexDestination >= maxInventoryBagSlot || (occupant && occupant != itemSource)) {
    eng::Log::DebugWarning("<color=red>SLOT " + std::to_string(slotIndexDestination) +
                           " IS NOT A FREE BAG SLOT</color>");
    return;
  }
  itemSource->slotIndex = slotIndexDestination;
  OnAnyItemChanged.Invoke();
  Save();
}

// Clears only what is in memory: no event is raised and nothing is saved.
void InventoryManager::ClearItemWARNING() {
  playerItem.clear();
  currentHoldItem = nullptr;
}

// ---- saving -----------------------------------------------------------------

std::vector<ItemDataStatus> InventoryManager::GetItemsToSave() const {
  std::vector<ItemDataStatus> out;
  out.reserve(playerItem.size());
  for (const auto& s : playerItem) out.push_back(*s);
  return out;
}

// Works in two passes: first link, drop empty stacks and merge duplicates, then settle the slots
// of what is left. Merging first matters, because a duplicate would otherwise take up a slot of
// its own.
void InventoryManager::RelinkAndRepair() {
  AllItemDatabase* db = AllItemDatabase::instance.get();
  std::vector<std::shared_ptr<ItemDataStatus>> kept;
  for (auto& s : playerItem) {
    // Only missing links are looked up, by the saved id.
    if (!s->itemData && db && !s->itemID.empty()) s->itemData = eng::AssetRef<ItemData>(db->GetItemData(s->itemID));
    if (s->amount <= 0) {
      eng::Log::DebugWarning("INVENTORY: EMPTY STACK OF " + s->itemID + " REMOVED");
      continue;
    }
    // The first stack of an id keeps its slot and receives the later amounts: 5 and 3 become one
    // stack of 8.
    auto twin = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k->itemID == s->itemID; });
    if (twin != kept.end()) {
      eng::Log::DebugWarning("INVENTORY: DUPLICATE STACK OF " + s->itemID + " MERGED");
      (*twin)->amount = CurrencyManager::SaturatingAdd((*twin)->amount, s->amount);
      continue;
    }
    kept.push_back(s);
  }
  // Slots: the first stack claiming a valid slot keeps it; the rest move to free ones.
  std::set<int> used;
  std::vector<ItemDataStatus*> homeless;
  for (auto& s : kept) {
    // insert reports false for a slot already taken, so this one test both claims a slot and
    // detects a clash. With three slots, stacks at 0, 0 and 7 end up at 0, 1 and 2.
    if (s->slotIndex >= 0 && s->slotIndex < maxInventoryBagSlot && used.insert(s->slotIndex).second) continue;
    homeless.push_back(s.get());
  }
  // Done after all valid claims are known, so a moved stack cannot take a slot that a later one
  // rightly holds. The search does not stop at maxInventoryBagSlot: surplus stacks get numbers
  // past the bag's end and are not lost.
  for (ItemDataStatus* s : homeless) {
    int slot = 0;
    while (used.count(slot)) ++slot;
    eng::Log::DebugWarning("INVENTORY: " + s->itemID + " MOVED FROM SLOT " + std::to_string(s->slotIndex) + " TO " +
                           std::to_string(slot));
    s->slotIndex = slot;
    used.insert(slot);
  }
  playerItem = std::move(kept);
  // The held stack may have been dropped or merged into another, and the hand must not keep one
  // the bag no longer has.
  if (currentHoldItem && !Shared(currentHoldItem.get())) currentHoldItem = nullptr;
}

void InventoryManager::LoadInventory(std::vector<ItemDataStatus> items) {
  playerItem.clear();
  currentHoldItem = nullptr;
  for (auto& s : items) {
    auto stack = std::make_shared<ItemDataStatus>(std::move(s));
    // Cleared so that RelinkAndRepair, which skips stacks already linked, takes the item from the
    // database by its id.
    stack->itemData = eng::AssetRef<ItemData>();
    playerItem.push_back(std::move(stack));
  }
  RelinkAndRepair();
  // The first stack is held only briefly; EmptyHandAfterLoad empties the hand again shortly after.
  if (!playerItem.empty()) SelectItemToHold(playerItem.front().get());
  OnAnyItemChanged.Invoke();
  StartCoroutine(EmptyHandAfterLoad());
}

eng::Routine InventoryManager::EmptyHandAfterLoad() {
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds{0.3f};
  // Goes through the item overload, so it takes effect even while eating and always starts the
  // empty-hand repeat.
  SelectItemToHold(static_cast<const ItemData*>(nullptr), false);
}
