// A long list below a mask: the rows scrolled out of view are neither laid
// out nor walked each frame, so these check that whatever changes in the
// list still shows, hits and tints in the very frame after the change.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiFonts.h"

namespace eng {
namespace {

using namespace uitest;

constexpr int kRows = 60;
constexpr float kRowHeight = 50;
// The view: 200 x 300 in the middle of an 800 x 600 screen, six rows tall.
// A point in the middle of the view, on the fourth row at the top scroll.
constexpr Vec2 kViewMiddle{400, 310};

struct ListCullingTest : ::testing::Test {
  std::unique_ptr<World> worldHeld;
  World* w = nullptr;
  UiSystem* ui = nullptr;
  GameObject* canvas = nullptr;
  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  CanvasGroup* group = nullptr;
  std::vector<GameObject*> rows;
  std::vector<int> clicks;
  ImGuiContext* imgui = nullptr;

  void SetUp() override {
    imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    ImGui::GetStyle().AntiAliasedFill = false;
    AddUiFontsToAtlas(io.Fonts, 24);
    unsigned char* px;
    int width, height;
    io.Fonts->GetTexDataAsRGBA32(&px, &width, &height);
    Build();
  }
  void TearDown() override {
    worldHeld.reset();
    ResetUiFonts();
    ImGui::DestroyContext(imgui);
  }

  // A fresh world with the list scrolled to its top, drawn a few frames.
  void Build() {
    worldHeld.reset();
    worldHeld = std::make_unique<World>();
    w = worldHeld.get();
    ui = &w->Service<UiSystem>();
    ui->SetScreenSize({800, 600});
    rows.clear();
    clicks.assign(kRows, 0);
    canvas = MakeCanvas(*w);
    view = MakeRect(*w, canvas, "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 300}});
    view->AddComponent<RectMask>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* c = MakeRect(*w, view, "Content", {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}});
    content = c->GetComponent<RectTransform>();
    c->AddComponent<VerticalLayoutGroup>()->controlChildHeight = true;
    c->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    group = c->AddComponent<CanvasGroup>();
    scroll->content = content;
    for (int i = 0; i < kRows; ++i) {
      Button* b = MakeButton(*w, c, "Row" + std::to_string(i), {{0, 0}, {0, 0}, {200, kRowHeight}}, &clicks[i]);
      b->targetGraphic = b->GetComponent<Image>();
      b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = kRowHeight;
      // The row places its label itself.
      auto* place = b->gameObject()->AddComponent<HorizontalLayoutGroup>();
      place->padding.left = 10;
      place->padding.top = 5;
      Label* text = MakeRect(*w, b->gameObject(), "Text", {{0, 0}, {0, 0}, {100, 40}})->AddComponent<Label>();
      text->text = "row";
      text->raycastTarget = false;
      rows.push_back(b->gameObject());
    }
    Frames(3);
  }

  // Whole frames, drawn: what the game does between changes.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) DrawFrame();
  }
  // One drawn frame; the alpha of the vertex drawn at `corner`, or -1.
  int DrawFrame(Vec2 corner = {-1, -1}) {
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const int before = dl->VtxBuffer.Size;
    ui->Draw(dl, {800, 600});
    int alpha = -1;
    for (int i = before; i < dl->VtxBuffer.Size; ++i)
      if (dl->VtxBuffer[i].pos.x == corner.x && dl->VtxBuffer[i].pos.y == corner.y)
        alpha = static_cast<int>(dl->VtxBuffer[i].col >> 24);
    ImGui::EndFrame();
    return alpha;
  }
  // Scrolls so that row `k` sits at the top of the view.
  void ScrollToRow(int k) { scroll->SetContentPosition({0, -k * kRowHeight}); }
  // A widget of `size` under `parent`, centred on the parent.
  GameObject* Patch(GameObject* parent, const std::string& name, Vec2 size) {
    GameObject* go = MakeRect(*w, parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, size});
    go->AddComponent<Image>();
    go->AddComponent<LayoutElement>()->ignoreLayout = true;  // placed by its own anchors
    return go;
  }
  std::string HitName(Vec2 at) {
    GameObject* hit = ui->Raycast(at);
    return hit ? hit->name() : "nothing";
  }
};

TEST_F(ListCullingTest, ARowScrolledIntoViewIsLaidOutHitAndClicked) {
  // Far rows were left alone for frames, and given a new inner layout
  // while out of view; each row scrolled to is in place at once, with its
  // inside laid out as it is now, and takes its own tap.
  UiDriver driver(*w);
  for (int k : {40, 59, 12, 0}) {
    GameObject* row = rows[static_cast<size_t>(k)];
    row->GetComponent<HorizontalLayoutGroup>()->padding.left = static_cast<float>(10 + k);
    Frames(1);
    if (k != 0) {  // out of view, and said to be
      EXPECT_FALSE(driver.IsVisible(row->transform().Find("Text")->gameObject())) << k;
      EXPECT_NE(driver.lastError().find("clipped away"), std::string::npos) << driver.lastError();
    }
    const int top = std::min(k, kRows - 6);
    ScrollToRow(top);
    const Vec2 at{400, 150 + (k - top) * kRowHeight + kRowHeight / 2};
    EXPECT_EQ(HitName(at), "Row" + std::to_string(k)) << k;
    const UiNode* node = ui->FindNode(row->transform().Find("Text")->gameObject());
    ASSERT_NE(node, nullptr) << k;
    EXPECT_EQ(QuadBounds(node->quad()).x, 300 + 10 + k) << k;
    EXPECT_EQ(QuadBounds(node->quad()).y, at.y - kRowHeight / 2 + 5) << k;
    Tap(*ui, at);
    EXPECT_EQ(clicks[static_cast<size_t>(k)], 1) << k;
    Frames(2);
  }
}

// A row far below the view, left out for frames, changes so that a part of
// it now covers the view: the next hit test finds that part. (What code
// writes into the rectangles of a row out of view is laid out and measured
// once the row comes back; a change of what the row holds is seen at once.)
TEST_F(ListCullingTest, APartAddedOrSwitchedOnInARowOutOfViewShowsAtOnce) {
  struct Case {
    const char* what;
    std::function<GameObject*(ListCullingTest&, GameObject* row)> change;  // the part that now covers the view
  };
  const Case cases[] = {
      {"switched on",
       [](ListCullingTest& t, GameObject* row) {
         GameObject* p = t.Patch(row, "Part", {200, 4000});
         p->SetActive(false);
         t.Frames(3);
         p->SetActive(true);
         return p;
       }},
      {"its image switched on",
       [](ListCullingTest& t, GameObject* row) {
         GameObject* p = t.Patch(row, "Part", {200, 4000});
         p->GetComponent<Image>()->SetEnabled(false);
         t.Frames(3);
         p->GetComponent<Image>()->SetEnabled(true);
         return p;
       }},
      {"given an image",
       [](ListCullingTest& t, GameObject* row) {
         GameObject* p = MakeRect(*t.w, row, "Part", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 4000}});
         p->AddComponent<LayoutElement>()->ignoreLayout = true;
         t.Frames(3);
         p->AddComponent<Image>();
         return p;
       }},
      {"a new child",
       [](ListCullingTest& t, GameObject* row) {
         t.Frames(3);
         return t.Patch(row, "Part", {200, 4000});
       }},
      {"moved in from elsewhere",
       [](ListCullingTest& t, GameObject* row) {
         GameObject* p = t.Patch(t.canvas, "Part", {200, 300});
         t.Frames(3);
         // Through the UI's own reparenting, which keeps its place on screen.
         p->GetComponent<RectTransform>()->SetParent(row->GetComponent<RectTransform>());
         return p;
       }},
  };
  for (const Case& c : cases) {
    Build();
    EXPECT_EQ(HitName(kViewMiddle), "Row3") << c.what;
    GameObject* part = c.change(*this, rows[33]);
    EXPECT_EQ(HitName(kViewMiddle), "Part") << c.what;
    EXPECT_NE(ui->FindNode(part), nullptr) << c.what;
    // And gone again with the row switched off.
    rows[33]->SetActive(false);
    EXPECT_EQ(HitName(kViewMiddle), "Row3") << c.what;
  }
}

// A change to rows in view moves the rows after it within the same frame.
TEST_F(ListCullingTest, RowsInViewFollowAChangeOfSizeTextActivityParentOrOrder) {
  struct Case {
    const char* what;
    std::function<void(ListCullingTest&)> change;
    const char* top;     // the row now at the view's top
    const char* second;  // the row now where the second row was
  };
  const Case cases[] = {
      {"taller first row",
       [](ListCullingTest& t) { t.rows[0]->GetComponent<LayoutElement>()->preferredHeight = 2 * kRowHeight; }, "Row0",
       "Row0"},
      {"first row's text",
       [](ListCullingTest& t) {
         // Sized by its label now: four lines of big text are taller than a row.
         t.rows[0]->GetComponent<LayoutElement>()->preferredHeight = -1;
         Label* l = t.rows[0]->transform().Find("Text")->gameObject()->GetComponent<Label>();
         l->fontSize = 30;
         t.Frames(1);
         l->text = "a\nb\nc\nd";
       },
       "Row0", "Row0"},
      {"first row off", [](ListCullingTest& t) { t.rows[0]->SetActive(false); }, "Row1", "Row2"},
      {"first row elsewhere",
       [](ListCullingTest& t) { t.rows[0]->transform().SetParent(&t.canvas->transform(), false); }, "Row1", "Row2"},
      {"row 7 first", [](ListCullingTest& t) { t.rows[7]->transform().SetAsFirstSibling(); }, "Row7", "Row0"},
      {"row 0 last", [](ListCullingTest& t) { t.rows[0]->transform().SetAsLastSibling(); }, "Row1", "Row2"},
  };
  for (const Case& c : cases) {
    Build();
    c.change(*this);
    EXPECT_EQ(HitName({450, 150 + kRowHeight / 2}), c.top) << c.what;
    EXPECT_EQ(HitName({450, 150 + kRowHeight * 1.5f}), c.second) << c.what;
  }
}

TEST_F(ListCullingTest, ACanvasGroupChangeTintsAndGatesItsRowsInTheSameFrame) {
  const Vec2 corner{300, 150};  // the top-left corner of the first row's image
  EXPECT_EQ(DrawFrame(corner), 255);
  group->interactable = false;
  EXPECT_EQ(DrawFrame(corner), 128);  // the disabled tint halves the alpha
  Tap(*ui, {400, 175});
  EXPECT_EQ(clicks[0], 0);
  // A row scrolled into view while the group is off shows off too.
  ScrollToRow(40);
  EXPECT_EQ(DrawFrame(corner), 128);
  group->interactable = true;
  EXPECT_EQ(DrawFrame(corner), 255);
  Tap(*ui, {400, 175});
  EXPECT_EQ(clicks[40], 1);
  // The row's own group, ignoring the list's, decides for it alone.
  group->interactable = false;
  auto* own = rows[40]->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(DrawFrame(corner), 255);
  own->interactable = false;
  EXPECT_EQ(DrawFrame(corner), 128);
}

}  // namespace
}  // namespace eng
