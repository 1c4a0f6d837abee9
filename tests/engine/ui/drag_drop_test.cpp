#include <gtest/gtest.h>

#include <string>

#include "UiTestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
namespace {

using namespace uitest;

// An inventory-like slot: holds an item name, drags a floating copy of
// itself, and swaps or moves items on a drop.
struct Slot : Component, BeginDragHandler, DragHandler, EndDragHandler, DropHandler {
  std::string item;
  std::string* log = nullptr;
  bool useGhost = true;     // tell the pointer about the copy
  bool ghostBlocks = true;  // leave the copy able to catch rays
  Handle<GameObject> ghost;

  void OnBeginDrag(PointerEventData& e) override {
    *log += "begin:" + gameObject()->name() + " ";
    if (item.empty()) return;
    GameObject* canvas = transform().root()->gameObject();
    ghost = MakeRect(world(), canvas, "Ghost", {{0, 0}, {0, 0}, {60, 60}});
    ghost->AddComponent<Image>();
    if (!ghostBlocks) ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ghost->GetComponent<RectTransform>()->SetScreenPosition(e.position);
    if (useGhost) e.dragGhost = ghost.get();
  }
  void OnDrag(PointerEventData& e) override {
    if (ghost) ghost->GetComponent<RectTransform>()->SetScreenPosition(e.position);
  }
  void OnEndDrag(PointerEventData&) override {
    *log += "end:" + gameObject()->name() + " ";
    if (ghost) world().Destroy(ghost.get());
  }
  void OnDrop(PointerEventData& e) override {
    *log += "drop:" + gameObject()->name() + " ";
    GameObject* from = e.pointerDrag.get();
    Slot* src = from ? from->GetComponent<Slot>() : nullptr;
    if (!src || src == this || src->item.empty()) return;
    std::swap(src->item, item);
  }
};

struct DragDropTest : ::testing::Test {
  World world;
  UiSystem& ui = world.Service<UiSystem>();
  std::string log;
  Slot* a = nullptr;
  Slot* b = nullptr;
  GameObject* canvas = nullptr;
  void SetUp() override {
    ui.SetScreenSize({800, 600});
    canvas = MakeCanvas(world);
    a = AddSlot("SlotA", 100, "Rock");
    b = AddSlot("SlotB", 400, "");
  }
  Slot* AddSlot(const std::string& name, float x, const std::string& item) {
    GameObject* go = MakeRect(world, canvas, name, {{0, 0}, {0, 0}, {80, 80}, {x, 100}, {0, 0}});
    go->AddComponent<Image>();
    Slot* s = go->AddComponent<Slot>();
    s->item = item;
    s->log = &log;
    return s;
  }
  void DragAcross(Vec2 from, Vec2 to) {
    ui.PointerDown(3, from);
    for (int i = 1; i <= 4; ++i) ui.PointerMove(3, from + (to - from) * (i / 4.0f));
    ui.PointerUp(3, to);
  }
};

TEST_F(DragDropTest, DropReachesTheSlotUnderTheGhostBeforeTheDragEnds) {
  DragAcross({140, 140}, {440, 140});
  EXPECT_EQ(log, "begin:SlotA drop:SlotB end:SlotA ");
  EXPECT_EQ(a->item, "");
  EXPECT_EQ(b->item, "Rock");
  world.Step(0.02f);
  EXPECT_EQ(world.Find("Ghost"), nullptr);

  // Back onto a full slot: the two swap.
  a->item = "Carrot";
  log.clear();
  DragAcross({440, 140}, {140, 140});
  EXPECT_EQ(log, "begin:SlotB drop:SlotA end:SlotB ");
  EXPECT_EQ(a->item, "Rock");
  EXPECT_EQ(b->item, "Carrot");
}

TEST_F(DragDropTest, AGhostThatCatchesRaysWouldSwallowTheDrop) {
  struct Case {
    bool useGhost, ghostBlocks;
    bool dropped;
  };
  // Either telling the pointer about the copy or letting rays through it
  // keeps it from catching the drop; doing neither lets it land on itself.
  const Case cases[] = {{true, true, true}, {false, false, true}, {false, true, false}};
  for (const Case& c : cases) {
    a->item = "Rock";
    b->item = "";
    a->useGhost = c.useGhost;
    a->ghostBlocks = c.ghostBlocks;
    log.clear();
    DragAcross({140, 140}, {440, 140});
    EXPECT_EQ(b->item == "Rock", c.dropped) << c.useGhost << c.ghostBlocks << " " << log;
    world.Step(0.02f);
  }
}

TEST_F(DragDropTest, DropOnNothingOnlyEndsTheDragAndEmptySlotsMoveNothing) {
  DragAcross({140, 140}, {700, 500});
  EXPECT_EQ(log, "begin:SlotA end:SlotA ");
  EXPECT_EQ(a->item, "Rock");
  log.clear();
  DragAcross({440, 140}, {140, 140});  // empty slot onto a full one
  EXPECT_EQ(log, "begin:SlotB drop:SlotA end:SlotB ");
  EXPECT_EQ(a->item, "Rock");
  EXPECT_EQ(b->item, "");
  // A cancelled pointer (focus lost) ends the drag without a drop.
  log.clear();
  ui.PointerDown(3, {140, 140});
  ui.PointerMove(3, {300, 140});
  ui.PointerCancel(3);
  EXPECT_EQ(log, "begin:SlotA end:SlotA ");
}

}  // namespace
}  // namespace eng
