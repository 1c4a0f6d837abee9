/*
 * Works a small shop screen through UiDriver, the way a scripted player would. The fixture builds
 * Hud, Shop, Buy and Price as a chain of parents, and the tests name widgets by path, by bare name
 * or by pointer. They check that a click or typed text arrives when the widget is usable, and that
 * otherwise the driver refuses and gives a reason.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDriver.h"

namespace eng {
namespace {

using namespace uitest;

struct DriverTest : ::testing::Test {
  World world;
  // Members are initialised in order, so `world` has to stay above `ui` and `driver`, which depend
  // on it.
  UiSystem& ui = world.Service<UiSystem>();
  UiDriver driver{world};
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  int clicks = 0;
  Button* buy = nullptr;
  void SetUp() override {
    ui.SetScreenSize({800, 600});
    canvas = MakeCanvas(world, "Hud");
    panel = MakeRect(world, canvas, "Shop", {{0, 0}, {1, 1}, {0, 0}});
    buy = MakeButton(world, panel, "Buy", {{0.5f, 0.5f}, {0.5f, 0.5f}, {120, 40}}, &clicks);
    auto* label = MakeRect(world, buy->gameObject(), "Price", {{0, 0}, {1, 1}, {0, 0}})->AddComponent<Label>();
    label->text = "<color=yellow>TQ</color> 500";
  }
};

TEST_F(DriverTest, FindsReadsAndClicksThroughTheRealRouting) {
  EXPECT_EQ(driver.Find("Hud/Shop/Buy"), buy->gameObject());
  EXPECT_EQ(driver.Find("Buy"), buy->gameObject());
  EXPECT_EQ(driver.Find("Hud/Nope"), nullptr);
  // The button has no text of its own; this comes from its child label, with the colour tags
  // removed.
  EXPECT_EQ(driver.Text("Hud/Shop/Buy"), "TQ 500");
  EXPECT_TRUE(driver.IsVisible("Buy"));
  EXPECT_TRUE(driver.Click("Hud/Shop/Buy"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, RefusesWidgetsAPlayerCouldNotUse) {
  GameObject* b = buy->gameObject();
  // `make` puts one obstacle in the way and `undo` takes it out again, so the cases share one
  // tree.
  struct Case {
    const char* why;
    std::function<void()> make;
    std::function<void()> undo;
  };
  // Declared before the table because the lambdas capture it by reference; the "covered" case
  // fills it in when it runs.
  GameObject* cover = nullptr;
  const Case cases[] = {
      {"disabled", [&] { buy->interactable = false; }, [&] { buy->interactable = true; }},
      {"group", [&] { panel->AddComponent<CanvasGroup>()->interactable = false; },
       [&] { world.Destroy(panel->GetComponent<CanvasGroup>()); }},
      {"faded", [&] { panel->AddComponent<CanvasGroup>()->alpha = 0; },
       [&] { world.Destroy(panel->GetComponent<CanvasGroup>()); }},
      {"inactive", [&] { b->SetActive(false); }, [&] { b->SetActive(true); }},
      {"off screen",
       [&] {
         buy->GetComponent<RectTransform>()->anchoredPosition = {2000, 0};
       },
       [&] {
         buy->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
       }},
      {"covered",
       [&] {
         cover = MakeRect(world, canvas, "Popup", {{0, 0}, {1, 1}, {0, 0}});
         // The image is what makes the popup catch the pointer in front of the button.
         cover->AddComponent<Image>();
       },
       [&] { world.Destroy(cover); }},
      {"clipped",
       [&] {
         // A 200-high masked strip across the middle, the button scrolled below it.
         panel->AddComponent<RectMask>();
         // The panel shrinks to 600 - 400 = 200 high, reaching 100 either side of the middle. The
         // button, 40 high and moved by 150, covers 130 to 170 from the middle: outside the mask
         // but still on screen.
         panel->GetComponent<RectTransform>()->sizeDelta = {0, -400};
         buy->GetComponent<RectTransform>()->anchoredPosition = {0, 150};
       },
       [&] {
         world.Destroy(panel->GetComponent<RectMask>());
         panel->GetComponent<RectTransform>()->sizeDelta = {0, 0};
         buy->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
       }},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_FALSE(driver.Click(b)) << c.why;
    EXPECT_FALSE(driver.lastError().empty()) << c.why;
    EXPECT_EQ(clicks, 0) << c.why;
    c.undo();
    world.Step(0.02f);  // destroyed helpers go away
    // Proves the undo worked, so the next refusal can only come from its own obstacle.
    EXPECT_TRUE(driver.IsInteractable(b)) << c.why << ": " << driver.lastError();
  }
  // Exactly one click in total, so no refused click was delivered late.
  EXPECT_TRUE(driver.Click(b));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, TypesIntoFieldsAndReadsFills) {
  GameObject* box = MakeRect(world, panel, "Name", {{0, 0}, {0, 0}, {300, 40}, {10, 10}, {0, 0}});
  box->AddComponent<Image>();
  auto* field = box->AddComponent<InputField>();
  field->textComponent = MakeRect(world, box, "Text", {{0, 0}, {1, 1}, {0, 0}})->AddComponent<Label>();
  std::string submitted;
  field->onSubmit.Subscribe([&](const std::string& s) { submitted = s; });
  // Typing also submits, which is why the subscriber has the text at once.
  EXPECT_TRUE(driver.Type("Hud/Shop/Name", "Rexy"));
  EXPECT_EQ(submitted, "Rexy");
  EXPECT_EQ(driver.Text("Hud/Shop/Name"), "Rexy");
  field->interactable = false;
  EXPECT_FALSE(driver.Type("Hud/Shop/Name", "more"));
  EXPECT_EQ(field->text(), "Rexy");
  EXPECT_FALSE(driver.Type("Hud/Shop/Buy", "x"));  // not an input field

  auto* bar = MakeRect(world, panel, "Energy", {{0, 1}, {0, 1}, {100, 10}, {0, -20}, {0, 0}});
  auto* fill = MakeRect(world, bar, "Fill", {{0, 0}, {1, 1}, {0, 0}})->AddComponent<Image>();
  fill->imageType = ImageType::Filled;
  fill->SetFillAmount(0.4f);
  // The bar has no image itself, so the value comes from its "Fill" child.
  EXPECT_FLOAT_EQ(driver.Fill("Hud/Shop/Energy"), 0.4f);
  EXPECT_FLOAT_EQ(driver.Fill("Hud/Shop/Buy"), 1.0f);  // a plain image reads full
  // -1 marks a widget with no image to read; Price has only a label.
  EXPECT_FLOAT_EQ(driver.Fill("Hud/Shop/Buy/Price"), -1.0f);
}

}  // namespace
}  // namespace eng
