#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include <string>

#include "UiTestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"

namespace eng {
namespace {

using namespace uitest;

// Writes every pointer event it hears into a shared journal.
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler {
  std::string* log = nullptr;
  void Note(const char* what) { *log += gameObject()->name() + ":" + what + " "; }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

struct RoutingTest : ::testing::Test {
  World world;
  UiSystem& ui = world.Service<UiSystem>();
  void SetUp() override { ui.SetScreenSize({800, 600}); }
};

TEST_F(RoutingTest, TopMostTargetTakesThePressAndLabelsPassItUp) {
  int low = 0, high = 0;
  GameObject* back = MakeCanvas(world, "Back", 0);
  GameObject* front = MakeCanvas(world, "Front", 5);
  MakeButton(world, back, "Low", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}}, &low);
  Button* hb = MakeButton(world, front, "High", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}}, &high);
  GameObject* caption = MakeRect(world, hb->gameObject(), "Caption", {{0, 0}, {1, 1}, {0, 0}});
  caption->AddComponent<Label>()->text = "OK";

  Tap(ui, {400, 300});  // over both: the higher canvas wins, via its label
  Tap(ui, {320, 300});  // only the lower button is there
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 1);

  // An inactive widget neither draws nor catches anything.
  hb->gameObject()->SetActive(false);
  Tap(ui, {400, 300});
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 2);
}

TEST_F(RoutingTest, CanvasGroupSwitchesOffInteractionForItsChildren) {
  int clicks = 0, under = 0;
  GameObject* canvas = MakeCanvas(world);
  MakeButton(world, canvas, "Under", {{0, 0}, {1, 1}, {0, 0}}, &under);
  GameObject* panel = MakeRect(world, canvas, "Panel", {{0, 0}, {1, 1}, {0, 0}});
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* row = MakeRect(world, panel, "Row", {{0, 0}, {1, 1}, {0, 0}});
  Button* b = MakeButton(world, row, "Buy", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}}, &clicks);

  struct Case {
    bool interactable, blocks;
    int clicks, under;  // totals after one more tap
  };
  // Not interactable: the button still swallows the tap but does nothing.
  // Not blocking rays: the tap goes through to what lies below.
  const Case cases[] = {{true, true, 1, 0}, {false, true, 1, 0}, {false, false, 1, 1}, {true, true, 2, 1}};
  for (const Case& c : cases) {
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocks;
    EXPECT_EQ(b->IsInteractable(), c.interactable);
    Tap(ui, {400, 300});
    EXPECT_EQ(clicks, c.clicks) << c.interactable << c.blocks;
    EXPECT_EQ(under, c.under) << c.interactable << c.blocks;
  }

  // A nested group that ignores its parents is interactable on its own terms.
  group->interactable = false;
  auto* own = row->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_TRUE(b->IsInteractable());
}

TEST_F(RoutingTest, ClickNeedsPressAndReleaseOnTheSameWidget) {
  std::string log;
  GameObject* canvas = MakeCanvas(world);
  for (auto [name, x] : {std::pair{"A", -100.0f}, std::pair{"B", 100.0f}}) {
    GameObject* go = MakeRect(world, canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {x, 0}});
    go->AddComponent<Image>();
    go->AddComponent<Recorder>()->log = &log;
  }
  ui.PointerDown(0, {300, 300});
  ui.PointerMove(0, {305, 300});
  ui.PointerUp(0, {305, 300});
  EXPECT_EQ(log, "A:enter A:down A:up A:click A:exit ");
  log.clear();
  ui.PointerDown(0, {300, 300});
  ui.PointerUp(0, {500, 300});  // slid off onto B: no click anywhere
  EXPECT_EQ(log, "A:enter A:down A:exit B:enter A:up B:exit ");
  log.clear();
  // The mouse hovers without pressing and keeps hovering after a release.
  ui.PointerMove(kUiMousePointer, {500, 300});
  ui.PointerMove(kUiMousePointer, {300, 300});
  EXPECT_EQ(log, "B:enter B:exit A:enter ");
  log.clear();
  ui.PointerCancel(kUiMousePointer);
  EXPECT_EQ(log, "A:exit ");
}

TEST_F(RoutingTest, DraggingAListCancelsTheClickOfTheButtonUnderTheFinger) {
  int clicks = 0;
  GameObject* canvas = MakeCanvas(world);
  GameObject* view = MakeRect(world, canvas, "View", {{0, 0}, {0, 0}, {200, 200}, {0, 0}, {0, 0}});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* content = MakeRect(world, view, "Content", {{0, 0}, {1, 0}, {0, 600}, {0, 0}, {0, 0}});
  scroll->content = content->GetComponent<RectTransform>();
  MakeButton(world, content, "Row", {{0, 0}, {1, 0}, {0, 50}, {0, 0}, {0, 0}}, &clicks);

  Tap(ui, {100, 20});
  EXPECT_EQ(clicks, 1);
  ui.PointerDown(1, {100, 20});
  ui.PointerMove(1, {100, 14});  // under the threshold: still a tap
  ui.PointerMove(1, {100, 0});   // past it: the list takes the drag from here
  ui.PointerMove(1, {100, -80});
  ui.PointerUp(1, {100, -80});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(scroll->content->anchoredPosition.y, -80, 1e-3);
  // Clamped: the content never leaves the viewport uncovered.
  ui.PointerDown(1, {100, 150});
  ui.PointerMove(1, {100, 130});
  ui.PointerMove(1, {100, -1000});
  ui.PointerUp(1, {100, -1000});
  EXPECT_NEAR(scroll->content->anchoredPosition.y, -400, 1e-3);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(scroll->content->anchoredPosition.y, -200, 1e-3);
}

TEST_F(RoutingTest, WindowEventsReachTheUi) {
  int clicks = 0;
  GameObject* canvas = MakeCanvas(world);
  MakeButton(world, canvas, "Play", {{0, 0}, {0, 0}, {200, 100}, {0, 0}, {0, 0}}, &clicks);
  auto feed = [&](SDL_Event e) { ui.FeedSdlEvent(e); };
  SDL_Event e{};
  // A finger at (0.1, 0.1) of an 800 x 600 screen is over the button.
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.1f;
  e.tfinger.y = 0.1f;
  feed(e);
  e.type = SDL_FINGERUP;
  feed(e);
  EXPECT_EQ(clicks, 1);
  // SDL's mouse copy of that touch is not a second click.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 50;
  e.button.y = 50;
  feed(e);
  e.type = SDL_MOUSEBUTTONUP;
  feed(e);
  EXPECT_EQ(clicks, 1);
  e.button.which = 0;  // a real mouse
  e.type = SDL_MOUSEBUTTONDOWN;
  feed(e);
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;  // the press is lost with the focus
  feed(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 50;
  e.button.y = 50;
  feed(e);
  EXPECT_EQ(clicks, 1);

  // Typed text goes to the focused field only.
  GameObject* box = MakeRect(world, canvas, "Name", {{0, 0}, {0, 0}, {200, 40}, {0, 200}, {0, 0}});
  box->AddComponent<Image>();
  auto* field = box->AddComponent<InputField>();
  e = {};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "Rex", sizeof e.text.text);
  feed(e);
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(ui.wantsTextInput());
  Tap(ui, {10, 210});
  EXPECT_TRUE(ui.wantsTextInput());
  feed(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_RETURN;
  feed(e);
  EXPECT_EQ(field->text(), "Rex");
  EXPECT_FALSE(ui.wantsTextInput());
}

}  // namespace
}  // namespace eng
