// The bag: slot placement, stacks, the held stack and its events, a full
// bag, refused additions, repairs of a loaded list and the empty-hand repeat.
#include <gtest/gtest.h>

#include <set>

#include "core/save/SaveKeys.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

struct Bag : ::testing::Test {
  Assets assets;
  std::filesystem::path file = FreshSaveFile();
  Game game{assets, file};
  InventoryManager* bag = game.bag;
  std::vector<std::string> holds;
  int changes = 0;

  Bag() {
    bag->OnCurrentHoldItemChanged.Subscribe(
        [this](const ItemDataStatus* s) { holds.push_back(s ? s->itemID : "none"); });
    bag->OnAnyItemChanged.Subscribe([this] { ++changes; });
  }
  ItemDataStatus* Stack(const ItemData* item) {
    bool isMaxSlot = false;
    return bag->GetItemStatus(item, false, isMaxSlot);
  }
  // Each kind sits behind its own pointer, so the addresses handed to the bag stay the same when
  // the vector grows.
  std::vector<std::unique_ptr<ItemData>> extra;
  const ItemData* NewKind(const std::string& id) {
    extra.push_back(std::make_unique<ItemData>());
    extra.back()->id = id;
    return extra.back().get();
  }
};

TEST_F(Bag, NewStacksTakeTheSmallestFreeSlot) {
  bag->AddItem(&assets.apple, 1);
  bag->AddItem(&assets.meat, 1);
  bag->AddItem(&assets.stone, 1);
  // Only the slots move; the stacks still number three. Slots 0, 1 and 3 are now taken, so the egg
  // must get 2, while using the stack count as the slot would land on the meat at 3.
  Stack(&assets.meat)->slotIndex = 3;  // dragged away
  Stack(&assets.stone)->slotIndex = 1;
  bag->AddItem(&assets.egg, 1);
  EXPECT_EQ(Stack(&assets.egg)->slotIndex, 2);
  bag->DecreaseItem(&assets.apple, 1);  // slot 0 frees up
  const ItemData* corn = NewKind("corn");
  bag->AddItem(corn, 2);
  EXPECT_EQ(bag->GetMatchSlotIndex(0)->itemID, "corn");
}

TEST_F(Bag, AddingGrowsTheStackAndPutsItInHand) {
  bag->AddItem(&assets.stone, 3);
  bag->AddItem(&assets.stone, 5);
  EXPECT_EQ(bag->GetItemAmount(&assets.stone), 8);
  EXPECT_EQ(bag->playerItem.size(), 1u);
  EXPECT_EQ(bag->CheckItemHold(), &assets.stone);
  EXPECT_EQ(holds, std::vector<std::string>{"stone"});  // holding what is already held raises nothing
}

TEST_F(Bag, UsingTheLastItemRemovesTheStackAndEmptiesTheHand) {
  bag->AddItem(&assets.stone, 1);
  holds.clear();
  changes = 0;
  LogCapture capture;
  bag->DecreaseItem(&assets.stone, 1);
  EXPECT_TRUE(bag->playerItem.empty());
  EXPECT_EQ(bag->currentHoldItem, nullptr);
  // Only the first entry is checked, because an empty hand goes on to repeat "none".
  EXPECT_EQ(holds.front(), "none");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(capture.Contains("EMPTY ITEM"));
  game.Run(3.5f);  // past the throttle window
  EXPECT_TRUE(game.store().Load<std::vector<ItemDataStatus>>(SaveKeys::kInventory).empty());
}

TEST_F(Bag, AFullBagStoresNoNewKindAndSaysSo) {
  // Forty different kinds use up all 40 slots. AddItem returns the amount it stored, so 1 here and
  // 0 for the kind that no longer fits.
  for (int i = 0; i < 40; ++i) ASSERT_EQ(bag->AddItem(NewKind("junk" + std::to_string(i)), 1), 1);
  changes = 0;
  EXPECT_EQ(bag->AddItem(&assets.apple, 2), 0);
  EXPECT_EQ(bag->playerItem.size(), 40u);
  EXPECT_EQ(bag->GetItemAmount(&assets.apple), 0);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(bag->AddItem(bag->playerItem[5]->itemData.get(), 4), 4);  // existing stacks still grow
}

TEST_F(Bag, RefusedAdditions) {
  EXPECT_EQ(bag->AddItem(nullptr, 3), 0);
  EXPECT_EQ(bag->AddItem(&assets.apple, 0), 0);
  EXPECT_EQ(bag->AddItem(&assets.apple, -2), 0);
  bag->AddItem(&assets.apple, 2);
  // A negative decrease must not turn into an addition: 2 - (-5) would give 7.
  bag->DecreaseItem(&assets.apple, -5);
  EXPECT_EQ(bag->GetItemAmount(&assets.apple), 2);
  EXPECT_EQ(bag->playerItem.size(), 1u);
}

TEST_F(Bag, ALoadedListIsRepairedNotTrusted) {
  // Six entries become four stacks: the second apple merges into the first, 2 + 3 = 5, and the
  // empty egg stack is dropped. Meat and stone survive but need new slots.
  std::vector<ItemDataStatus> saved = {
      {{}, "apple", 2, 0},   {{}, "meat", 1, 57},  // slot outside the bag
      {{}, "apple", 3, 4},                         // the same item twice
      {{}, "stone", 4, 0},                         // a slot already taken
      {{}, "egg", 0, 6},                           // an empty stack
      {{}, "unknown", 1, 1},                       // kept, though no item matches
  };
  bag->LoadInventory(saved);
  ASSERT_EQ(bag->playerItem.size(), 4u);
  EXPECT_EQ(bag->GetItemAmount(&assets.apple), 5);
  std::set<int> slots;
  for (const auto& s : bag->playerItem) {
    EXPECT_GE(s->slotIndex, 0);
    EXPECT_LT(s->slotIndex, 40);
    slots.insert(s->slotIndex);
  }
  EXPECT_EQ(slots.size(), 4u);
  EXPECT_EQ(bag->GetMatchSlotIndex(0)->itemID, "apple");
  // The unknown stack keeps slot 1 although meat, earlier in the list, also needs a place. Valid
  // slots must therefore be claimed before displaced stacks are given free ones.
  EXPECT_EQ(bag->GetMatchSlotIndex(1)->itemID, "unknown");
  EXPECT_EQ(bag->GetMatchSlotIndex(1)->itemData.get(), nullptr);
}

// First means first in the list: meat is held although the apple has the lower slot. The hand
// empties only on the sixth frame.
TEST_F(Bag, ALoadHoldsTheFirstStackThenEmptiesTheHand) {
  bag->LoadInventory({{{}, "meat", 1, 3}, {{}, "apple", 2, 0}});
  EXPECT_EQ(bag->CheckItemHold(), &assets.meat);
  game.Step(5);  // the end of the first frame plus 0.25 s
  EXPECT_EQ(bag->CheckItemHold(), &assets.meat);
  game.Step(1);
  EXPECT_EQ(bag->CheckItemHold(), nullptr);
}

TEST_F(Bag, TheEmptyHandRepeatStopsOnceTheHandHoldsSomething) {
  bag->AddItem(&assets.stone, 1);
  holds.clear();
  // The cast selects the overload that takes an item.
  bag->SelectItemToHold(static_cast<const ItemData*>(nullptr), false);
  EXPECT_EQ(holds, (std::vector<std::string>{"none", "none"}));  // the change, then the repeat's first
  bag->AddItem(&assets.apple, 1);
  game.Step(3);
  EXPECT_EQ(holds, (std::vector<std::string>{"none", "none", "apple"}));

  holds.clear();
  bag->SelectItemToHold(static_cast<const ItemData*>(nullptr), false);
  // Two entries come at once, as above, and the four frames add two more.
  game.Step(4);
  EXPECT_EQ(std::count(holds.begin(), holds.end(), "none"), 4);  // the change and three repeats
}

TEST_F(Bag, SlotMovesStayInsideTheBagAndOnFreeSlots) {
  bag->AddItem(&assets.apple, 1);
  bag->AddItem(&assets.meat, 1);
  ItemDataStatus* apple = bag->GetMatchSlotIndex(0);
  // -1 and 40 lie just outside the range 0 to 39, and 1 belongs to the meat. A refused move leaves
  // the stack where it was.
  for (int bad : {-1, 40, 1}) bag->SwitchIndexSlot(apple, bad);
  EXPECT_EQ(apple->slotIndex, 0);
  bag->SwitchIndexSlot(apple, 39);
  EXPECT_EQ(apple->slotIndex, 39);
  // Given a stack instead of a number, the call swaps the two slots: apple goes from 39 to 1 and
  // meat from 1 to 39.
  bag->SwitchIndexSlot(apple, bag->GetMatchSlotIndex(1));
  EXPECT_EQ(apple->slotIndex, 1);
  EXPECT_EQ(bag->GetMatchSlotIndex(39)->itemID, "meat");
}

TEST_F(Bag, SaleTextMultipliesWithoutWrapping) {
  ItemData gem;
  gem.soldPrice = {CURRENCY_TYPE::DIAMOND, 70000};
  EXPECT_EQ(bag->GetItemSellAmount(&gem, 3), "D 210000");
  // 70000 * 70000 is 4,900,000,000, beyond a 32-bit int, so the text stops at the largest value,
  // 2147483647. A count of zero gives a plain "0" without the currency letter.
  EXPECT_EQ(bag->GetItemSellAmount(&gem, 70000), "D 2147483647");
  EXPECT_EQ(bag->GetItemSellAmount(&gem, 0), "0");
}

}  // namespace
