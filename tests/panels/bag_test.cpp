// The bag on the ranch: slots drawn from the inventory, stacks dragged onto
// empty and full slots and onto the quick slots, kept after a restart.
#include "core/data/ItemData.h"
#include "panels/UIInventoryBag.h"
#include "player/InventoryManager.h"
#include "tests/panels/PanelGame.h"

using namespace panel_test;

namespace {

struct Bag : AtHome {
  InventoryManager& inv() { return *InventoryManager::Instance; }
  const ItemData* Item(const char* id) { return AssetDatabase::Get().Find<ItemData>(id); }
  void Fill() {
    inv().ClearItemWARNING();
    inv().AddItem(Item("stone"), 5);    // slot 0
    inv().AddItem(Item("meat"), 3);     // slot 1
    inv().AddItem(Item("berries"), 4);  // slot 2
  }
  UIInventoryBag* Open() {
    hub().OpenInventoryBag();
    game->Step();
    return hub().currentUIInventoryBag->GetComponent<UIInventoryBag>();
  }
  std::string Slot(int i) { return "Inventory Bag/Box/Slots/Slot " + std::to_string(i); }
  int SlotOf(const char* id) {
    ItemDataStatus* s = inv().GetItemStatus(Item(id), false, *std::make_unique<bool>().get());
    return s ? s->slotIndex : -1;
  }
};

TEST_F(Bag, ShowsEachStackInItsSlot) {
  Fill();
  UIInventoryBag* bag = Open();
  ASSERT_EQ(bag->slots.size(), 40u);
  EXPECT_EQ(ui->Text(Slot(1) + "/Amount"), "3");
  EXPECT_TRUE(bag->slots[2]->isHaveItem());
  EXPECT_FALSE(bag->slots[3]->isHaveItem());
  inv().AddItem(Item("meat"), 2);
  game->Step();
  EXPECT_EQ(ui->Text(Slot(1) + "/Amount"), "5") << "the bag follows the inventory";
}

TEST_F(Bag, DraggingMovesOrSwapsStacksAndTheOrderIsSaved) {
  Fill();
  Open();
  struct Case {
    int from, to;
    const char* item;
    int itemSlot;
    const char* other;
    int otherSlot;
  };
  // Onto an empty slot the stack moves; onto a full one the two swap; onto
  // its own slot nothing changes; an empty slot drags nothing.
  for (Case c : {Case{2, 7, "berries", 7, "meat", 1}, Case{7, 1, "berries", 1, "meat", 7},
                 Case{0, 0, "stone", 0, "meat", 7}, Case{3, 0, "stone", 0, "berries", 1}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    ui->Drag(Slot(c.from), Slot(c.to));
    game->Step();
    EXPECT_EQ(SlotOf(c.item), c.itemSlot);
    EXPECT_EQ(SlotOf(c.other), c.otherSlot);
    EXPECT_EQ(ui->Find("Item Slot"), nullptr) << "no floating copy is left behind";
  }
  EXPECT_TRUE(hub().currentUIInventoryBag->GetComponent<UIInventoryBag>()->slots[7]->isHaveItem());
  Run(4.0f);  // past the inventory's save throttle
  Start();
  EXPECT_EQ(SlotOf("berries"), 1);
  EXPECT_EQ(SlotOf("meat"), 7);
}

TEST_F(Bag, AStackDraggedOntoAQuickSlotCanBeTakenInHand) {
  Fill();
  inv().AddItem(Item("egg_common"), 1);  // slot 3
  Open();
  ASSERT_TRUE(ui->Drag(Slot(3), Slot(4)));
  game->Step();
  EXPECT_EQ(SlotOf("egg_common"), 4);
  ASSERT_TRUE(Tap("Inventory Bag/Box/Btn Close"));
  // The HUD's fifth quick slot shows bag slot 4.
  ASSERT_TRUE(Tap("Quick Slot 5"));
  EXPECT_EQ(inv().CheckItemHold(), Item("egg_common"));
}

}  // namespace
