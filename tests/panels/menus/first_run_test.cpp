// The first run of a fresh save: the language choice and the name entry
// come before the ranch can be played, and what was chosen survives a
// restart; odd names typed by the player are cleaned, never trusted.
#include "core/save/SaveKeys.h"
#include "core/settings/SettingManager.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/InputField.h"
#include "panels/UI_InsertPlayerName.h"
#include "player/PlayerDataManager.h"
#include "tests/panels/menus/MenuGame.h"

using namespace menu_test;

namespace {

// Takes fresh saves through the language choice and the name entry, then compares what the
// managers and the save store hold. The language button brings up the name panel, and submitting a
// usable name closes it and frees the HUD. Other tests send a blank name past the disabled button
// and type an oversized one with markup. The table test calls PlayerNameRules::Clean directly and
// needs no running game.
TEST(FirstRun, AFreshSaveChoosesLanguageAndNameBeforeTheRanchAndKeepsThem) {
  SaveDir dir("dino_first_run");
  {
    // Lives in its own block so that this game is gone before the next one starts on the same
    // folder.
    MenuGame g(dir.path, /*firstRun=*/true);
    ASSERT_TRUE(g.ui.IsVisible("Select Language"));
    // The panels cover the ranch: the HUD does not take the touch.
    EXPECT_FALSE(g.ui.Click("Btn Bag"));
    ASSERT_TRUE(g.ui.Click("btnEnglish")) << g.ui.lastError();
    g.Step();
    EXPECT_EQ(g.Live("Select Language"), nullptr);
    EXPECT_EQ(SettingManager::instance->localeSelected, "en");
    EXPECT_EQ(g.ui.Text("playerNameTitle"), "What is your name?");

    EXPECT_FALSE(g.ui.IsInteractable("btnSubmit"));
    ASSERT_TRUE(g.ui.Type("nameField", "   ", false));
    EXPECT_FALSE(g.ui.IsInteractable("btnSubmit")) << "blanks are no name";
    // Empties the field of the blanks, so the next text starts from nothing.
    g.ui.Find("nameField")->GetComponent<InputField>()->SetText("");
    ASSERT_TRUE(g.ui.Type("nameField", "  Rani  ", false));
    EXPECT_TRUE(g.ui.IsInteractable("btnSubmit"));
    ASSERT_TRUE(g.ui.Click("btnSubmit"));
    g.Step();
    EXPECT_EQ(g.Live("Insert Player Name"), nullptr);
    EXPECT_EQ(PlayerDataManager::instance->playerName, "Rani");
    // Written at once, not left for a later save.
    EXPECT_EQ(g.game.world.Service<SaveStore>().Load<std::string>(SaveKeys::kPlayerName, ""), "Rani");
    EXPECT_TRUE(g.ui.Click("Btn Bag")) << g.ui.lastError();
  }
  // Asks for a first run again, so it must be the save and not the flag that keeps the panels
  // away.
  MenuGame again(dir.path, /*firstRun=*/true);
  EXPECT_EQ(again.Live("Select Language"), nullptr);
  EXPECT_EQ(again.Live("Insert Player Name"), nullptr);
  EXPECT_EQ(PlayerDataManager::instance->playerName, "Rani");
  EXPECT_EQ(SettingManager::instance->localeSelected, "en");
}

TEST(FirstRun, ABlankNameIsRefusedAndThePanelStays) {
  SaveDir dir("dino_first_run_blank");
  MenuGame g(dir.path, true);
  ASSERT_TRUE(g.ui.Click("btnIndonesia"));
  g.Step();
  EXPECT_EQ(SettingManager::instance->localeSelected, "id");
  auto* panel = g.Live("Insert Player Name")->GetComponent<UI_InsertPlayerName>();
  ASSERT_TRUE(g.ui.Type("nameField", " \t ", false));
  panel->SubmitPlayerName();  // as if the button were pressed anyway
  g.Step();
  EXPECT_NE(g.Live("Insert Player Name"), nullptr);
  EXPECT_EQ(PlayerDataManager::instance->playerName, "");
  // Nothing saved may mean no key at all or a key with an empty name; either passes.
  EXPECT_FALSE(g.game.world.Service<SaveStore>().KeyExists(SaveKeys::kPlayerName) &&
               !g.game.world.Service<SaveStore>().Load<std::string>(SaveKeys::kPlayerName, "").empty());
}

TEST(PlayerName, WhatThePlayerTypesIsCleanedBeforeItBecomesTheName) {
  const std::string tenThousand(10000, 'x');
  struct Case {
    std::string typed, name;
  } cases[] = {
      {"  Rani  ", "Rani"},
      {"<b>Bob</b>", "Bob"},
      {"<color=red>Eve</color>", "Eve"},
      {"a<size=300>b", "ab"},
      {"<<Ayu>>", "Ayu"},
      {"Tab\tand\nline", "Tab and line"},
      {std::string("nul\0x", 5), "nul x"},
      {"\x1b[31mred", "[31mred"},
      {"\xff\xfe broken", "broken"},
      {"Søren Ünal", "Søren Ünal"},
      {tenThousand, std::string(PlayerNameRules::kMaxLength, 'x')},
      {"abcdefghijklmnopqrs  tuv", "abcdefghijklmnopqrs"},  // no blank left where the cap cuts
      {"   ", ""},
      {"\u2003\u2003\u2003", ""},              // em spaces
      {"\u200B\u2060\uFEFF\u3000\u00A0", ""},  // zero-width and other blanks
      {"\u2003Rani\u205F\u200B", "Rani"},
      {"<b></b>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerNameRules::Clean(c.typed), c.name) << c.typed.substr(0, 40);
}

TEST(FirstRun, ANameWithMarkupControlsAndTenThousandCharactersTypedInThePanel) {
  SaveDir dir("dino_first_run_odd");
  MenuGame g(dir.path, true);
  ASSERT_TRUE(g.ui.Click("btnEnglish"));
  g.Step();
  std::string typed = "<color=red>Jo</color>\x01" + std::string(10000, 'z');
  ASSERT_TRUE(g.ui.Type("nameField", typed, false));
  ASSERT_TRUE(g.ui.Click("btnSubmit"));
  g.Step();
  const std::string& name = PlayerDataManager::instance->playerName;
  EXPECT_EQ(name.find('<'), std::string::npos);
  // rfind with position 0 can match only at the start, which makes it a test for the prefix.
  EXPECT_EQ(name.rfind("Jo", 0), 0u) << name;
  // size() counts bytes, which equals characters here because the typed text is plain ASCII.
  EXPECT_LE(name.size(), PlayerNameRules::kMaxLength);
  EXPECT_EQ(g.game.world.Service<SaveStore>().Load<std::string>(SaveKeys::kPlayerName, ""), name);
}

}  // namespace
