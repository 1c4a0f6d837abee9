/*
 * Stores food as stacks, one per item and pen, and shares it out to the sheltered dinos at a fixed
 * interval. Player actions move food between bag and stacks through FeedBoxDatabase.
 * FeedBoxManager counts time events and, when the interval is full, runs a feeding round that
 * takes from the same stacks; the time passed on the scene is made up for with extra rounds.
 */
#include "ranch/FeedBox.h"

#include <algorithm>

#include "core/data/FeedDataSO.h"
#include "core/time/TimeManager.h"
#include "player/InventoryManager.h"
#include "ranch/PlayerDinoManager.h"

// Returns the matching stack or appends an empty one in the lowest free slot: with slots 0 and 2
// taken, the new one gets 1. Slots are counted over all pens together. The stack is added even
// when isSlotMax comes back true, so the caller has to take it out again. The pointer holds only
// until feeds next changes.
FeedStatus* FeedBoxDatabase::GetFeedStatusToAdd(const ItemData* food, int kandangIndex, bool& isSlotMax) {
  isSlotMax = false;
  for (FeedStatus& stack : feeds)
    if (stack.feedData.get() == food && stack.kandangIndex == kandangIndex) return &stack;
  int slot = 0;
  while (std::any_of(feeds.begin(), feeds.end(), [slot](const FeedStatus& s) { return s.slotIndex == slot; })) ++slot;
  feeds.push_back({eng::AssetRef<ItemData>(food), kandangIndex, slot, 0});
  eng::Log::Debug("<color=green>Added </color>" + (food ? food->GetItemName() : std::string()));
  isSlotMax = slot >= maxFeedInFeedBox;
  return &feeds.back();
}

FeedStatus* FeedBoxDatabase::GetFeedStatusToDecrease(const ItemData* food, int kandangIndex) {
  for (FeedStatus& stack : feeds)
    if (stack.feedData.get() == food && stack.kandangIndex == kandangIndex) return &stack;
  return nullptr;
}

void FeedBoxDatabase::AddFeed(const ItemData* food, int kandangIndex, int amount) {
  bool isSlotMax = false;
  FeedStatus* stack = GetFeedStatusToAdd(food, kandangIndex, isSlotMax);
  if (isSlotMax) {
    // Over the slot limit: the new empty stack goes again, the bag is untouched.
    DecreaseFeed(food, kandangIndex, 1);
    return;
  }
  if (InventoryManager* bag = InventoryManager::Instance.get()) bag->DecreaseItem(food, 1);
  stack->Add(amount);
  OnFeedBoxChange.Invoke();
}

void FeedBoxDatabase::DecreaseFeed(const ItemData* food, int kandangIndex, int amount) {
  FeedStatus* stack = GetFeedStatusToDecrease(food, kandangIndex);
  if (!stack) return;
  stack->Decrease(amount);
  // Comparing addresses removes exactly this stack. The pointer is invalid afterwards and must not
  // be used again.
  if (stack->IsEmpty()) std::erase_if(feeds, [stack](const FeedStatus& s) { return &s == stack; });
  OnFeedBoxChange.Invoke();
}

void FeedBoxDatabase::RemoveFeedToInventory(const ItemData* food, int kandangIndex, int amount) {
  FeedStatus* stack = GetFeedStatusToDecrease(food, kandangIndex);
  if (!stack) return;
  stack->Decrease(amount);
  if (InventoryManager* bag = InventoryManager::Instance.get()) bag->AddItem(food, 1);
  if (stack->IsEmpty()) std::erase_if(feeds, [stack](const FeedStatus& s) { return &s == stack; });
  OnFeedBoxChange.Invoke();
}

// Keeps the order of feeds, so the first entry is the stack a feeding round draws from.
std::vector<const ItemData*> FeedBoxDatabase::GetListFeedData(int kandangIndex) const {
  std::vector<const ItemData*> out;
  for (const FeedStatus& stack : feeds)
    if (stack.kandangIndex == kandangIndex) out.push_back(stack.feedData.get());
  return out;
}

void FeedBoxManager::Start() {
  feedBoxDatabase = FeedBoxDatabase::Instance;
  playerDinoManager = PlayerDinoManager::instance;
  timeManager = TimeManager::Instance;
  if (TimeManager* time = timeManager.get()) {
    time->OnTimeChange.Subscribe([this] { UpdateFeed(); }, this);
    // The subscription id is kept so that RestoreTimeFeed can remove itself after its first run.
    restoreSub_ = time->OnGetTimeElasedOnScene.Subscribe([this] { RestoreTimeFeed(); }, this);
  }
}

void FeedBoxManager::OnDestroy() {
  if (TimeManager* time = timeManager.get()) {
    time->OnTimeChange.UnsubscribeOwner(this);
    time->OnGetTimeElasedOnScene.UnsubscribeOwner(this);
  }
}

void FeedBoxManager::UpdateFeed() {
  currentIntervalTime += 1;
  // Counts events, not seconds: with an interval of 60, the 60th OnTimeChange feeds and the count
  // starts over.
  if (currentIntervalTime >= static_cast<float>(intervalTime)) {
    currentIntervalTime = 0;
    GiveAllDinoFeed();
  }
}

void FeedBoxManager::RestoreTimeFeed() {
  TimeManager* time = timeManager.get();
  const int seconds = time ? static_cast<int>(time->TimeElapsedOnScene()) : 0;
  // Whole rounds only: 150 seconds at an interval of 60 give two. An interval of zero gives none
  // instead of dividing by zero.
  const int n = intervalTime > 0 ? seconds / intervalTime : 0;
  for (int i = 0; i < n; ++i) GiveAllDinoFeed();
  if (time) time->OnGetTimeElasedOnScene.Unsubscribe(restoreSub_);
  eng::Log::Debug("Restore Time Feed " + std::to_string(n));
}

void FeedBoxManager::GiveAllDinoFeed() {
  eng::Log::Debug("<color=green>Share Feed To All Dino Kandang</color>");
  FeedBoxDatabase* store = feedBoxDatabase.get();
  PlayerDinoManager* registry = playerDinoManager.get();
  if (!store || !registry) return;
  // Sorts a copy, so the registry keeps its own order. The hungriest dino eats first, which
  // matters when a stack runs out, and equal hunger keeps the registry's order.
  std::vector<OwnedDinoPtr> order = registry->dinos;
  std::stable_sort(order.begin(), order.end(),
                   [](const OwnedDinoPtr& a, const OwnedDinoPtr& b) { return a->currentHunger < b->currentHunger; });
  for (const OwnedDinoPtr& dino : order) {
    if (!dino->isInShelter) continue;
    // A copy, because DecreaseFeed can erase a stack from feeds during the loop. It is taken anew
    // for each dino, so the next one sees what is left.
    const std::vector<FeedStatus> stacks = store->feeds;
    for (const FeedStatus& stack : stacks) {
      if (stack.kandangIndex != dino->kandangIndex) continue;
      const auto* food = dynamic_cast<const FeedDataSO*>(stack.feedData.get());
      const int power = food ? food->feedPower : 0;
      // Food is given only if hunger stays below the maximum: with a power of 30 and a maximum of
      // 100, a dino at 60 eats and one at 70 does not.
      if (dino->currentHunger + static_cast<float>(power) < dino->maxHunger) {
        dino->AddHungerDino(power);
        store->DecreaseFeed(stack.feedData.get(), stack.kandangIndex, 1);
      }
      break;  // only the pen's first stack is looked at
    }
  }
}
