#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiTestKit.h"
#include "engine/ui/CircularScrollList.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {
namespace {

using namespace uitest;

// A box that shows "item N" and counts how often it was filled.
struct Row : Component, CircularListBox {
  int fills = 0;
  void OnListItemChanged(int item) override {
    ++fills;
    GetComponentInChildren<Label>()->text = "item " + std::to_string(item);
  }
};

struct ListLayoutTest : ::testing::Test {
  World world;
  UiSystem& ui = world.Service<UiSystem>();
  GameObject* canvas = nullptr;
  void SetUp() override {
    ui.SetScreenSize({800, 600});
    canvas = MakeCanvas(world);
  }
  CircularScrollList* MakeList(int boxes, int items, bool loop) {
    GameObject* go = MakeRect(world, canvas, "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 300}});
    go->AddComponent<Image>();
    for (int i = 0; i < boxes; ++i) {
      GameObject* box = MakeRect(world, go, "Box" + std::to_string(i), {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50}});
      MakeRect(world, box, "Text")->AddComponent<Label>();
      box->AddComponent<Row>();
    }
    auto* list = go->AddComponent<CircularScrollList>();
    list->boxSpacing = 60;
    list->itemCount = items;
    list->loop = loop;
    return list;
  }
  // item index -> the y of the box showing it, for every shown box
  std::map<int, float> Shown(CircularScrollList* list) {
    std::map<int, float> out;
    for (GameObject* b : list->boxes())
      if (list->ItemOfBox(b) >= 0) out[list->ItemOfBox(b)] = b->GetComponent<RectTransform>()->anchoredPosition.y;
    return out;
  }
};

TEST_F(ListLayoutTest, CircularListRecyclesFewBoxesOverManyItems) {
  CircularScrollList* list = MakeList(5, 20, true);
  int refreshes = 0;
  list->onBoxRefresh.Subscribe([&](GameObject*, int) { ++refreshes; });
  list->Refresh();
  // Five boxes around the centre: items 18, 19, 0, 1, 2 (wrapping).
  EXPECT_EQ(Shown(list), (std::map<int, float>{{18, -120}, {19, -60}, {0, 0}, {1, 60}, {2, 120}}));
  EXPECT_EQ(refreshes, 5);

  // One step on: only the box that wrapped from the top to the bottom refills.
  list->SetScrollOffset(60);
  EXPECT_EQ(refreshes, 6);
  EXPECT_EQ(Shown(list), (std::map<int, float>{{19, -120}, {0, -60}, {1, 0}, {2, 60}, {3, 120}}));
  EXPECT_EQ(list->centeredItem(), 1);

  // Far on, and around the end: still five boxes, each showing its own item.
  list->ScrollToItem(19);
  EXPECT_EQ(list->centeredItem(), 19);
  EXPECT_EQ(Shown(list), (std::map<int, float>{{17, -120}, {18, -60}, {19, 0}, {0, 60}, {1, 120}}));
  int total = 0;
  for (GameObject* b : list->boxes()) {
    total += b->GetComponent<Row>()->fills;
    EXPECT_EQ(b->GetComponentInChildren<Label>()->text, "item " + std::to_string(list->ItemOfBox(b)));
  }
  EXPECT_EQ(total, refreshes);
  EXPECT_EQ(list->boxes().size(), 5u);

  // Dragging the boxes up by one spacing brings the next item to the centre.
  ui.PointerDown(0, {400, 300});
  ui.PointerMove(0, {400, 280});
  ui.PointerMove(0, {400, 220});
  ui.PointerUp(0, {400, 220});
  EXPECT_EQ(list->centeredItem(), 0);
}

TEST_F(ListLayoutTest, ListWithoutLoopStopsAtItsEndsAndHidesSpareBoxes) {
  CircularScrollList* list = MakeList(5, 3, false);
  list->Refresh();
  EXPECT_EQ(Shown(list), (std::map<int, float>{{0, 0}, {1, 60}, {2, 120}}));
  int hidden = 0;
  for (GameObject* b : list->boxes()) hidden += b->activeSelf() ? 0 : 1;
  EXPECT_EQ(hidden, 2);
  list->SetScrollOffset(1000);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 120);
  EXPECT_EQ(list->centeredItem(), 2);
  list->SetScrollOffset(-50);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  // One box per item when the count is not set (rows built by a panel).
  list->itemCount = -1;
  list->loop = true;
  list->Refresh();
  EXPECT_EQ(list->items(), 5);
}

TEST_F(ListLayoutTest, GroupsPlaceChildrenAndReportTheirSize) {
  GameObject* row = MakeRect(world, canvas, "Row", {{0, 0}, {0, 0}, {400, 60}, {0, 0}, {0, 0}});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 10, 5, 5};
  h->spacing = 4;
  h->childAlignment = TextAnchor::MiddleLeft;
  std::vector<RectTransform*> kids;
  for (float w : {50.0f, 80.0f, 30.0f}) {
    GameObject* k = MakeRect(world, row, "k", {{0.5f, 0.5f}, {0.5f, 0.5f}, {w, 20}});
    kids.push_back(k->GetComponent<RectTransform>());
  }
  GameObject* skip = MakeRect(world, row, "skip", {{0, 0}, {0, 0}, {999, 999}});
  skip->AddComponent<LayoutElement>()->ignoreLayout = true;
  EXPECT_EQ(h->preferredSize(), Vec2(10 + 50 + 4 + 80 + 4 + 30 + 10, 5 + 20 + 5));
  ui.Walk();
  const float xs[] = {10, 64, 148};
  for (int i = 0; i < 3; ++i) {
    UiRect r = kids[i]->screenRect();
    EXPECT_FLOAT_EQ(r.x, xs[i]) << i;
    EXPECT_FLOAT_EQ(r.y, 20) << i;  // centred in the 60-high row
  }

  // A column that sizes itself to its rows, including a label's text.
  GameObject* col = MakeRect(world, canvas, "Col", {{0, 0}, {0, 0}, {100, 10}, {500, 0}, {0, 0}});
  auto* v = col->AddComponent<VerticalLayoutGroup>();
  v->spacing = 2;
  v->controlChildHeight = true;
  col->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  MakeRect(world, col, "a")->AddComponent<LayoutElement>()->preferredHeight = 30;
  auto* text = MakeRect(world, col, "b")->AddComponent<Label>();
  text->fontSize = 20;
  text->text = "Feed";
  ui.Walk();
  EXPECT_FLOAT_EQ(col->GetComponent<RectTransform>()->rect().height, 30 + 2 + 20);
  EXPECT_GT(text->PreferredSize(-1).x, 20);

  // A grid of fixed columns.
  GameObject* grid = MakeRect(world, canvas, "Grid", {{0, 0}, {0, 0}, {500, 500}, {0, 100}, {0, 0}});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {50, 40};
  g->spacing = {5, 6};
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(MakeRect(world, grid, "c")->GetComponent<RectTransform>());
  EXPECT_EQ(g->preferredSize(), Vec2(3 * 50 + 2 * 5, 3 * 40 + 2 * 6));
  ui.Walk();
  EXPECT_EQ(cells[4]->screenRect(), (UiRect{55, 146, 50, 40}));
  EXPECT_EQ(cells[6]->screenRect(), (UiRect{0, 192, 50, 40}));
  g->constraint = GridConstraint::Flexible;  // as many as fit in 500: 9
  EXPECT_EQ(g->columns(), 7);                // but never more than there are cells
}

}  // namespace
}  // namespace eng
