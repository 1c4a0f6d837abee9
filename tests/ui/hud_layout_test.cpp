// The HUD's layout on phone screens: from 16:9 to 21:9, small and large,
// at every quality level, every button lies on screen apart from the others
// and every text fits its box in both languages.
#include <gtest/gtest.h>

#include "core/settings/LocalizationManager.h"
#include "core/time/TimeManager.h"
#include "economy/CurrencyManager.h"
#include "engine/i18n/Localization.h"
#include "engine/quality/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "player/InventoryManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "tests/ui/HudGame.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/hud/UILocalizedLabel.h"
#include "ui/hud/UIOnScreenStick.h"
#include "ui/hud/UIPlayerToolSelection.h"

using namespace eng;
using namespace hud_test;

namespace {

struct Placed {
  std::string name;
  UiRect rect;
  const GameObject* go;
};

bool Inside(const UiRect& r, Vec2 screen) {
  const float slack = 0.5f;
  return r.x >= -slack && r.y >= -slack && r.x + r.width <= screen.x + slack && r.y + r.height <= screen.y + slack;
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
         b.y < a.y + a.height - 0.5f;
}

bool IsAncestor(const GameObject* up, const GameObject* go) {
  for (const Transform* t = go->transform().parent(); t; t = t->parent())
    if (t->gameObject() == up) return true;
  return false;
}

// Buttons of the playing HUD (the wheel is shut), and the stick.
std::vector<Placed> HudButtons(World& world, bool wheel) {
  std::vector<Placed> out;
  for (Button* b : world.FindObjectsOfType<Button>()) {
    GameObject* go = b->gameObject();
    bool inWheel = go->GetComponentInParent<UIPlayerToolSelection>() != nullptr;
    if (inWheel != wheel || go->name() == "Shade") continue;
    out.push_back({go->name(), go->GetComponent<RectTransform>()->screenRect(), go});
  }
  if (!wheel)
    for (UIOnScreenStick* s : world.FindObjectsOfType<UIOnScreenStick>())
      out.push_back({"Move Stick", s->GetComponent<RectTransform>()->screenRect(), s->gameObject()});
  return out;
}

void ExpectApartAndOnScreen(const std::vector<Placed>& widgets, Vec2 screen, const std::string& where) {
  for (size_t i = 0; i < widgets.size(); ++i) {
    EXPECT_TRUE(Inside(widgets[i].rect, screen)) << where << ": " << widgets[i].name << " leaves the screen";
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      if (IsAncestor(widgets[i].go, widgets[j].go) || IsAncestor(widgets[j].go, widgets[i].go)) continue;
      EXPECT_FALSE(Overlap(widgets[i].rect, widgets[j].rect))
          << where << ": " << widgets[i].name << " covers " << widgets[j].name;
    }
  }
}

// The label's one line, measured, inside its own rectangle.
void ExpectFits(const Label& label, const std::string& where) {
  const UiRect box = label.GetComponent<RectTransform>()->rect();
  TextBlock block = LayoutText(label.parsed(), label.fontSize, label.bold, 0);
  EXPECT_LE(block.size.x, box.width + 0.5f) << where << ": \"" << label.plainText() << "\" is too wide";
  EXPECT_LE(block.size.y, box.height + 0.5f) << where << ": \"" << label.plainText() << "\" is too tall";
}

}  // namespace

TEST(HudLayout, ButtonsStayOnScreenAndApartOnPhoneScreens) {
  const Vec2 screens[] = {{1280, 720}, {1520, 720}, {1680, 720}, {1920, 1080}, {2340, 1080}, {2520, 1080}};
  for (Vec2 screen : screens) {
    const std::string where = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    HudGame g("hud_layout", screen);
    PlayerManager::instance->SelectTool(PlayerTool::kLasso);  // the capture button joins the HUD
    g.Step();
    const auto before = HudButtons(g.game.world, false);
    ASSERT_GE(before.size(), 16u);  // the main buttons, the top row, the slots, the stick, the lasso's
    ExpectApartAndOnScreen(before, screen, where);
    const auto shown = HudButtons(g.game.world, false);
    for (int level : {0, 2, 4}) {
      QualitySettings::Of(g.game.world).SetLevel(level);
      g.Step();
      const auto after = HudButtons(g.game.world, false);
      ASSERT_EQ(after.size(), shown.size());
      for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].rect, shown[i].rect) << where << " quality " << level << ": " << after[i].name;
    }
    GeneralCanvasManager::instance->OpenToolSelection();
    g.Step();
    const auto wheel = HudButtons(g.game.world, true);
    ASSERT_EQ(wheel.size(), 6u);
    ExpectApartAndOnScreen(wheel, screen, where + " wheel");
  }
}

TEST(HudLayout, EveryTextFitsItsBoxInBothLanguages) {
  HudGame g("hud_texts");
  // Everything that shows only at times is shown: the wheel, the offline
  // banner, the drop button of held food.
  GeneralCanvasManager::instance->OpenToolSelection();
  TimeManager::Instance->OnDisconnectedToInternet.Invoke();
  InventoryManager* bag = InventoryManager::Instance.get();
  bag->AddItem(AssetDatabase::Get().Find<ItemData>("meat"), 1);
  bag->SelectItemToHold(AssetDatabase::Get().Find<ItemData>("meat"), false);
  g.Step();
  for (const char* locale : {"id", "en"}) {
    ASSERT_TRUE(Localization::Get().SetLocale(locale));
    g.Step();
    std::vector<UILocalizedLabel*> labels = g.game.world.FindObjectsOfType<UILocalizedLabel>(true);
    ASSERT_GT(labels.size(), 15u);
    for (UILocalizedLabel* l : labels) {
      // Hidden screens of the scene (a cut scene waiting for its turn) draw
      // their texts when they are shown, not before.
      if (!l->gameObject()->activeInHierarchy()) continue;
      const Label* label = l->GetComponent<Label>();
      ASSERT_NE(label, nullptr) << l->gameObject()->name();
      const std::string where = std::string(locale) + " " + l->gameObject()->transform().parent()->gameObject()->name();
      EXPECT_FALSE(label->plainText().empty()) << where;
      ExpectFits(*label, where);
    }
  }
  // Wallet texts of seven digits fit their pills.
  CurrencyManager::instance->AddGold(9999999);
  CurrencyManager::instance->AddDiamond(9999999);
  CurrencyManager::instance->AddPlayerPoin(9999999);
  for (const char* text : {"Gold Text", "Diamond Text", "Poin Text"})
    ExpectFits(*g.ui.Find(text)->GetComponent<Label>(), text);
}
