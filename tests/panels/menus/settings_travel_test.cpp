// The settings panel (kept across a restart) and the travel panel of the
// ranch's portal, through the loading screen to each destination.
#include "core/data/DinoDataSO.h"
#include "core/settings/SettingManager.h"
#include "engine/quality/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "panels/UIButtonSceneDestination.h"
#include "panels/UIPortalDestinationPanel.h"
#include "player/ExplorationPortal.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/panels/menus/MenuGame.h"
#include "ui/GeneralCanvasManager.h"

using namespace menu_test;

namespace {

// Drives the settings and travel panels by clicks and compares them with the setting manager, the
// quality service and the current scene. Toggles take effect at once while the slider is taken
// over on closing, and a second game on the same directory shows what was stored. Travel goes in a
// fixed order: open the portal, select a card, then press that card's own button. Widgets are
// looked up at the time of use, because every opening of the travel panel builds new cards.
bool IsOn(MenuGame& g, const char* toggle) { return g.ui.Find(toggle)->GetComponent<Toggle>()->isOn(); }

TEST(Settings, LanguageQualityAndSensitivityChosenInThePanelAreKeptAcrossARestart) {
  SaveDir dir("dino_settings_panel");
  {
    // Scoped so that this game ends, and its settings must come from the save directory when the
    // next one starts.
    MenuGame g(dir.path);
    ASSERT_TRUE(g.ui.Click("Btn Settings")) << g.ui.lastError();
    g.Step();
    ASSERT_TRUE(g.ui.IsVisible("Settings Panel"));
    SettingManager* settings = SettingManager::instance.get();
    // The starting choices are checked first, so the clicks below are known to change something.
    EXPECT_TRUE(IsOn(g, "toggleId"));
    EXPECT_TRUE(IsOn(g, "toggleMed"));

    ASSERT_TRUE(g.ui.Click("toggleEn"));
    EXPECT_EQ(settings->localeSelected, "en");
    EXPECT_EQ(g.ui.Text("settingsTitle"), "Settings") << "the texts follow the language at once";
    ASSERT_TRUE(g.ui.Click("toggleHigh"));
    EXPECT_EQ(settings->qualitySet, 2);
    // The stored choice and the engine's level are numbered differently: choice 2 stands for level
    // 4. Checking both shows that the choice was also applied.
    EXPECT_EQ(QualitySettings::Of(g.game.world).level(), 4);
    // Turning one toggle on turns off its partner in the same group only: the language stays
    // chosen after the quality click.
    EXPECT_TRUE(IsOn(g, "toggleEn"));
    EXPECT_FALSE(IsOn(g, "toggleId"));
    EXPECT_TRUE(IsOn(g, "toggleHigh"));
    EXPECT_FALSE(IsOn(g, "toggleMed"));

    // Dragging the slider changes nothing until the panel closes.
    const float before = settings->cameraSensitifitySet;
    g.ui.Drag("sliderHandle", "sensLabel");  // to the far left; a slider takes no drop
    const float dragged = g.ui.Find("slider")->GetComponent<Slider>()->value();
    // Had the handle not moved, the next check would pass without proving anything.
    EXPECT_NE(dragged, before);
    EXPECT_EQ(settings->cameraSensitifitySet, before);
    ASSERT_TRUE(g.ui.Click("settingsClose"));
    g.Step();
    EXPECT_FALSE(g.ui.IsVisible("Settings Panel"));
    // Closing is what hands the slider's value to the settings, so the value was read while the
    // panel was still open.
    EXPECT_FLOAT_EQ(settings->cameraSensitifitySet, dragged);
  }
  MenuGame again(dir.path);
  SettingManager* settings = SettingManager::instance.get();
  EXPECT_EQ(settings->localeSelected, "en");
  EXPECT_EQ(settings->qualitySet, 2);
  // Loading the number is not enough; the new world must have been given the level as well.
  EXPECT_EQ(QualitySettings::Of(again.game.world).level(), 4);
  ASSERT_TRUE(again.ui.Click("Btn Settings"));
  again.Step();
  EXPECT_TRUE(IsOn(again, "toggleEn"));
  EXPECT_TRUE(IsOn(again, "toggleHigh"));
  EXPECT_FLOAT_EQ(again.ui.Find("slider")->GetComponent<Slider>()->value(), settings->cameraSensitifitySet);
}

// The card of a destination in the open travel panel.
UIButtonSceneDestination* Card(const std::string& portalId) {
  // Works only while the travel panel exists. Gives null when the panel has no card for that
  // portal.
  auto* panel = GeneralCanvasManager::instance->currentPortal->GetComponent<UIPortalDestinationPanel>();
  for (auto& c : panel->cards)
    if (c && c->GetScenePortalData()->id == portalId) return c.get();
  return nullptr;
}

// Searches the current scene, so the same call serves at the ranch and at the lake. Interact() is
// called directly, without walking there. A failed ASSERT leaves only this function, not the
// calling test.
void OpenPortal(MenuGame& g) {
  ExplorationPortal* portal = g.game.world.FindObjectOfType<ExplorationPortal>();
  ASSERT_NE(portal, nullptr);
  portal->Interact();
  g.Step();
  ASSERT_TRUE(g.ui.IsVisible("Travel Panel"));
}

TEST(Travel, ALockedDestinationSaysWhatToBeatAndOpensOnceTheSpeciesIsOwned) {
  SaveDir dir("dino_travel_lock");
  MenuGame g(dir.path);
  OpenPortal(g);
  UIButtonSceneDestination* lake = Card("portal_danau");
  ASSERT_NE(lake, nullptr);
  EXPECT_TRUE(g.ui.IsVisible(lake->locked.get()));
  EXPECT_EQ(g.ui.Text(lake->textHowToUnlock->gameObject()), "Kalahkan Raptor");
  EXPECT_FALSE(g.ui.Click(lake->gameObject()));
  // The panel opens with the first open destination chosen and shows the
  // places by their names, not by their scene names.
  EXPECT_TRUE(Card("portal_hutan")->highlight->activeSelf());
  EXPECT_FALSE(lake->highlight->activeSelf());
  EXPECT_EQ(g.ui.Text(Card("portal_hutan")->textSceneName->gameObject()), "Hutan");
  EXPECT_EQ(g.ui.Text(lake->textSceneName->gameObject()), "Danau");

  PlayerDinoManager* dinos = PlayerDinoManager::instance.get();
  OwnedDinoPtr raptor;
  dinos->AddDino(AssetDatabase::Get().Find<DinoDataSO>("raptor"), raptor);
  ASSERT_TRUE(raptor);
  raptor->isEverKilled = true;
  OpenPortal(g);  // a second opening rebuilds the cards and chooses the first open one again
  lake = Card("portal_danau");
  EXPECT_FALSE(g.ui.IsVisible(lake->locked.get()));
  EXPECT_TRUE(Card("portal_hutan")->highlight->activeSelf());
  ASSERT_TRUE(g.ui.Click(lake->gameObject()));
  EXPECT_TRUE(lake->highlight->activeSelf());
  EXPECT_FALSE(Card("portal_hutan")->highlight->activeSelf());
  // A card's travel button goes to its own destination, whichever is chosen.
  ASSERT_TRUE(g.ui.Click(Card("portal_hutan")->gameObject()));
  ASSERT_TRUE(g.ui.Click(lake->gameObject()->transform().Find("cardGo")->gameObject()));
  ASSERT_TRUE(g.game.RunUntil([&] { return g.game.scene() == "Danau Scene"; }, 10));
  g.game.Run(2.5f);

  // And home again from the lake's portal.
  OpenPortal(g);
  UIButtonSceneDestination* home = Card("portal_home");
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(g.ui.Click(home->gameObject()));
  ASSERT_TRUE(g.ui.Click(home->gameObject()->transform().Find("cardGo")->gameObject()));
  ASSERT_TRUE(g.game.RunUntil([&] { return g.game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
}

}  // namespace
