/*
 * Drives toggles, a slider, a text field and an image fill through direct setters and simulated
 * taps, drags, text and keys, then checks the resulting values and who was told. Listeners append
 * to a string or vector local to the test, so one comparison covers the order, number and content
 * of notifications. Widgets that get tapped have zero anchors and pivot, so their position and
 * size read directly as screen points from the top-left corner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiTestKit.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {
namespace {

using namespace uitest;

// A new fixture, and so a new world, is built for each test. The world must stay declared above
// ui, because ui is a reference obtained from it during member initialization.
struct WidgetsTest : ::testing::Test {
  World world;
  UiSystem& ui = world.Service<UiSystem>();
  GameObject* canvas = nullptr;
  void SetUp() override {
    ui.SetScreenSize({800, 600});
    canvas = MakeCanvas(world);
  }
  // The toggle covers x to x + 50 across and 0 to 50 down, so B at x = 100 is hit in its middle by
  // (125, 25). The log must outlive later changes of the toggle, as the listener keeps the
  // pointer.
  Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group, std::string* log) {
    GameObject* go = MakeRect(world, canvas, name, {{0, 0}, {0, 0}, {50, 50}, {x, 0}, {0, 0}});
    go->AddComponent<Image>();
    GameObject* check = MakeRect(world, go, name + "Check", {{0, 0}, {1, 1}, {-10, -10}});
    auto* t = go->AddComponent<Toggle>();
    t->graphic = check->AddComponent<Image>();
    t->SetGroup(group);
    // The name is captured by copy: callers pass literals, so the parameter refers to a temporary
    // that is gone before the first tap.
    t->onValueChanged.Subscribe([log, name](bool on) { *log += name + (on ? "+ " : "- "); });
    return t;
  }
};

TEST_F(WidgetsTest, ToggleGroupTurnsOthersOffFirstAndTheNewOneNotifiesLast) {
  std::string log;
  auto* group = MakeRect(world, canvas, "Tabs")->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", 0, group, &log);
  Toggle* b = MakeToggle("B", 100, group, &log);
  Toggle* c = MakeToggle("C", 200, group, &log);
  a->SetIsOnWithoutNotify(true);
  EXPECT_EQ(log, "");

  Tap(ui, {125, 25});  // B
  // A goes off before B reports on, so a listener for B never finds two toggles on.
  EXPECT_EQ(log, "A- B+ ");
  log.clear();
  c->SetIsOn(true);
  EXPECT_EQ(log, "B- C+ ");
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
  EXPECT_TRUE(c->graphic->enabled());
  EXPECT_FALSE(b->graphic->enabled());

  // The one on cannot be tapped off unless the group allows it.
  log.clear();
  Tap(ui, {225, 25});
  EXPECT_TRUE(c->isOn());
  EXPECT_EQ(log, "");
  group->allowSwitchOff = true;
  Tap(ui, {225, 25});
  EXPECT_FALSE(c->isOn());
  EXPECT_EQ(log, "C- ");

  // Quiet changes move the group without telling anyone.
  log.clear();
  a->SetIsOnWithoutNotify(true);
  b->SetIsOnWithoutNotify(true);
  EXPECT_EQ(log, "");
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
}

TEST_F(WidgetsTest, SliderKeepsItsValueInRangeAndFollowsThePointer) {
  GameObject* go = MakeRect(world, canvas, "Volume", {{0, 0}, {0, 0}, {200, 20}, {100, 100}, {0, 0}});
  go->AddComponent<Image>();
  GameObject* fill = MakeRect(world, go, "Fill", {{0, 0}, {1, 1}, {0, 0}});
  auto* s = go->AddComponent<Slider>();
  s->minValue = 0;
  s->maxValue = 10;
  s->fillRect = fill->GetComponent<RectTransform>();
  std::vector<float> heard;
  s->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });

  s->SetValueWithoutNotify(4);
  EXPECT_FLOAT_EQ(s->value(), 4);
  EXPECT_TRUE(heard.empty());
  struct Case {
    float set, expect;
  };
  // The cases share one slider and run in order: NaN expects the 0 left by -2.
  for (Case c : {Case{15, 10}, Case{-2, 0}, Case{NAN, 0}, Case{2.5f, 2.5f}}) {
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expect) << c.set;
  }
  EXPECT_EQ(heard, (std::vector<float>{10, 0, 2.5f}));  // the refused NaN is not heard

  // Pressing 3/4 along the bar sets 7.5 and stretches the fill to it.
  ui.PointerDown(0, {250, 110});
  // The bar spans x 100 to 300, so (250 - 100) / 200 = 0.75 of the range 0 to 10, set on the press
  // before any release.
  EXPECT_FLOAT_EQ(s->value(), 7.5f);
  ui.PointerMove(0, {300, 110});  // beyond the end: held at the maximum
  ui.PointerMove(0, {330, 110});
  ui.PointerUp(0, {330, 110});
  EXPECT_FLOAT_EQ(s->value(), 10);
  s->wholeNumbers = true;
  s->SetValue(3.4f);
  EXPECT_FLOAT_EQ(s->value(), 3);
  ui.Walk();
  // 3.4 became 3, and 3 / 10 puts the fill's right anchor at 0.3.
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 0.3f);
}

TEST_F(WidgetsTest, InputFieldTypesSubmitsAndEndsEditingOnFocusLoss) {
  GameObject* go = MakeRect(world, canvas, "Code", {{0, 0}, {0, 0}, {300, 40}, {0, 0}, {0, 0}});
  go->AddComponent<Image>();
  auto* text = MakeRect(world, go, "Text", {{0, 0}, {1, 1}, {0, 0}})->AddComponent<Label>();
  // Switched on first so that the later check proves the field turned it off.
  text->richText = true;
  auto* hint = MakeRect(world, go, "Hint", {{0, 0}, {1, 1}, {0, 0}})->AddComponent<Label>();
  auto* field = go->AddComponent<InputField>();
  field->textComponent = text;
  field->placeholder = hint;
  field->characterLimit = 6;
  std::string log;
  field->onValueChanged.Subscribe([&](const std::string& s) { log += "change:" + s + " "; });
  field->onSubmit.Subscribe([&](const std::string& s) { log += "submit:" + s + " "; });
  field->onEndEdit.Subscribe([&](const std::string& s) { log += "end:" + s + " "; });

  ui.TextInput("IGNORED");  // nothing focused
  EXPECT_EQ(field->text(), "");
  Tap(ui, {10, 10});
  ASSERT_TRUE(field->isFocused());
  ui.TextInput("<b>");
  ui.TextInput("DINO99");  // the limit keeps the first six characters
  EXPECT_EQ(field->text(), "<b>DIN");
  EXPECT_FALSE(text->richText);  // typed markup shows as typed
  EXPECT_EQ(text->plainText(), "<b>DIN");
  EXPECT_FALSE(hint->enabled());
  ui.KeyDown(UiKey::Backspace);
  ui.KeyDown(UiKey::Enter);
  // Each text input gives one change, not one per character, and Enter submits before it ends the
  // edit.
  EXPECT_EQ(log, "change:<b> change:<b>DIN change:<b>DI submit:<b>DI end:<b>DI ");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ui.selected(), nullptr);

  // Focus lost by a tap elsewhere ends the edit once.
  log.clear();
  Tap(ui, {10, 10});
  Tap(ui, {700, 500});
  EXPECT_EQ(log, "end:<b>DI ");
}

TEST_F(WidgetsTest, ImageFillAmountStaysWithinZeroAndOne) {
  auto* img = MakeRect(world, canvas, "Bar")->AddComponent<Image>();
  struct Case {
    float set, expect;
  };
  // NaN fails every ordinary comparison, so it needs its own case beside infinity, which clamps
  // like 1.5.
  for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-3, 0}, Case{NAN, 0}, Case{INFINITY, 1}}) {
    img->SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(img->fillAmount(), c.expect) << c.set;
  }
}

}  // namespace
}  // namespace eng
