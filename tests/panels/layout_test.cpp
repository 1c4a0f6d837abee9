// The shop, bag, unlock and pen panels on phone screens: every panel box
// lies on screen from 16:9 to 21:9, and every text they show fits its box in
// both languages (the dino cards inside them keep their own layout).
#include "core/data/ShopDataSO.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "panels/UIShelter.h"
#include "player/InventoryManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/panels/PanelGame.h"
#include "ui/cards/UIDinoCardStatus.h"

using namespace panel_test;

namespace {

// Opens the panels one after another on a filled save and measures what the layout made of them:
// text against its label in each language, then panel boxes against several screen sizes. Fill
// stocks the bag, the aquarium and the pen first, so that the panels have wide numbers and dino
// cards to lay out. Openers hands back closures that open a panel through the hub and return its
// object. Their order matters, because the tab closures work on the pen panel that an earlier one
// opened. Each test hides a panel before it goes on to the next.
struct Layout : AtHome {
  const ShopItemDataSO_ShelterSlot* Pen(const char* id) {
    return AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>(id);
  }
  // Opens every panel once, filled as in play: a shop, the bag, the unlock
  // panels, the pen panel on each tab and the feeding panel.
  std::vector<std::function<GameObject*()>> Openers() {
    // The closures run after this function has returned. Capturing h by reference binds them to
    // the hub itself, not to the local name.
    GeneralCanvasManager& h = hub();
    return {
        [&h] {
          h.OpenShopPanel(AssetDatabase::Get().Find<ShopDataSO>("shop_main"), false);
          return h.currentUIPanelShop.get();
        },
        [&h] {
          h.OpenInventoryBag();
          return h.currentUIInventoryBag.get();
        },
        [&h, this] {
          h.OpenPanelUnlockShelter(Pen("shop_aquarium_1"));
          return h.currentUIPanelUnlockShelterSlot.get();
        },
        [&h] {
          h.OpenPanelUnlockFarm(AssetDatabase::Get().Find<ShopItemDataSO_FarmSlot>("shop_farm_2"));
          return h.currentPanelUnlockFarmSlot.get();
        },
        [&h, this] {
          h.OpenPanelShelter(Pen("shop_pen_1"));
          return h.currentUIShelter.get();
        },
        [&h] {
          // Reads currentUIShelter without opening it, so the pen panel closure must have run
          // before this one.
          h.currentUIShelter->GetComponent<UIShelter>()->OpenSelectDinoTab();
          return h.currentUIShelter.get();
        },
        [&h] {
          h.currentUIShelter->GetComponent<UIShelter>()->OpenSkinTab();
          return h.currentUIShelter.get();
        },
        [&h, this] {
          // Points the panel at the aquarium, where Fill put the plesio, before the tab is opened.
          h.OpenPanelShelter(Pen("shop_aquarium_1"));
          h.currentUIShelter->GetComponent<UIShelter>()->OpenActiveDinoInteractiveTab();
          return h.currentUIShelter.get();
        },
        [&h, this] {
          h.OpenPanelShelterFeedbox(Pen("shop_pen_1"));
          return h.currentUIShelterFeedbox.get();
        },
    };
  }
  void Fill() {
    for (const char* id : {"meat", "berries", "fish", "hay"})
      if (const auto* item = AssetDatabase::Get().Find<ItemData>(id)) InventoryManager::Instance->AddItem(item, 12345);
    ShelterEntityManager& pens = *ShelterEntityManager::instance;
    pens.UnlockShelter(Pen("shop_aquarium_1"));
    for (const char* species : {"trike_king", "raptor_alpha", "plesio", "brachio"}) {
      OwnedDinoPtr dino;
      PlayerDinoManager::instance->AddDino(AssetDatabase::Get().Find<DinoDataSO>(species), dino);
      bool ok = false;
      pens.AddDinoToShelter(Pen(std::string(species) == "plesio" ? "shop_aquarium_1" : "shop_pen_1"), dino, false, ok);
    }
    pens.GetShelterStatus(Pen("shop_pen_1"))->amountProduced = 99999;
  }
};

TEST_F(Layout, EveryPanelTextFitsItsBoxInBothLanguages) {
  Fill();
  for (const char* locale : {"id", "en"}) {
    ASSERT_TRUE(Localization::Get().SetLocale(locale));
    for (auto& open : Openers()) {
      GameObject* panel = open();
      ASSERT_NE(panel, nullptr);
      game->Step(2);
      // The sizes are read right below, so the nested layout has to be settled by then.
      for (int i = 0; i < 3; ++i) game->world.Service<UiSystem>().RebuildLayout();
      for (Label* label : panel->GetComponentsInChildren<Label>()) {
        // Labels on tabs that are not showing are left out; each tab is measured when its own
        // closure opens it.
        if (!label->gameObject()->activeInHierarchy() || label->plainText().empty()) continue;
        // The dino cards' own layout is the card's to check, not the panel's.
        if (label->GetComponentInParent<UIDinoCardStatus>()) continue;
        const std::string where = std::string(locale) + " " + panel->name() + ": " + label->gameObject()->name();
        const UiRect box = label->GetComponent<RectTransform>()->rect();
        // The text is laid out afresh from the parsed label and compared with rect(), which is in
        // the label's own units like fontSize. screenRect() would bring in the canvas scale.
        TextBlock block = LayoutText(label->parsed(), label->fontSize, label->bold, 0);
        EXPECT_LE(block.size.x, box.width + 0.5f) << where << " \"" << label->plainText() << "\" is too wide";
        EXPECT_LE(block.size.y, box.height + 0.5f) << where << " \"" << label->plainText() << "\" is too tall";
      }
      panel->SetActive(false);
      game->Step();
    }
  }
}

TEST_F(Layout, PanelBoxesStayOnPhoneScreens) {
  Fill();
  UiSystem& ui = game->world.Service<UiSystem>();
  // The ratios are about 1.78, 2.11, 2.17 and 2.33, so width is what grows from 16:9 to 21:9.
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{1520, 720}, Vec2{2340, 1080}, Vec2{2520, 1080}}) {
    ui.SetScreenSize(screen);
    for (auto& open : Openers()) {
      GameObject* panel = open();
      ASSERT_NE(panel, nullptr);
      game->Step();
      for (int i = 0; i < 3; ++i) ui.RebuildLayout();
      // Only the first child named Box is held to the screen, in screen units. At 1280 wide, a box
      // at x 100 may be 1180 wide; at 1181 it ends at 1281, past the half unit of slack.
      const UiRect r = Child(panel, "Box")->GetComponent<RectTransform>()->screenRect();
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f && r.y + r.height <= screen.y + 0.5f)
          << panel->name() << " at " << screen.x << "x" << screen.y;
      panel->SetActive(false);
      game->Step();
    }
  }
}

}  // namespace
