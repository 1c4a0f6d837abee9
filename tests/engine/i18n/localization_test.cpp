// String tables, the current locale and its change event, lookups with
// defaults, and localized references in content.
#include "engine/i18n/Localization.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::Localization;
namespace fs = std::filesystem;

const fs::path kFixtures = I18N_FIXTURES;

// Every test gets its own Localization filled from the fixture tables, so a locale switch or
// subscriber in one test can't reach the next.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { loc.LoadDirectory(kFixtures / "locale"); }
  Localization loc;
};

// Setting the locale already in force succeeds but raises nothing: five calls, two of them
// refused, leave just "id" and "en" in `seen`. A refused code returns false, logs a warning and
// leaves the current locale alone.
TEST_F(LocalizationTest, SwitchingLocaleRaisesTheEventOnlyOnAChange) {
  std::vector<std::string> seen;
  loc.OnLocaleChanged.Subscribe([&](const std::string& code) { seen.push_back(code); });
  EXPECT_EQ(loc.CurrentLocale(), "en");
  EXPECT_EQ(loc.AvailableLocales(), (std::vector<std::string>{"en", "id"}));

  EXPECT_TRUE(loc.SetLocale("id"));
  EXPECT_TRUE(loc.SetLocale("id"));
  EXPECT_EQ(loc.Get("UI", "btn_save", "?"), "Simpan");

  eng::LogCapture log;
  EXPECT_FALSE(loc.SetLocale("fr"));
  EXPECT_FALSE(loc.SetLocale("ID"));  // codes are exact
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 2);
  EXPECT_EQ(loc.CurrentLocale(), "id");

  EXPECT_TRUE(loc.SetLocale("en"));
  EXPECT_EQ(loc.Get("UI", "btn_save", "?"), "Save");
  EXPECT_EQ(seen, (std::vector<std::string>{"id", "en"}));
}

// The inner SetLocale raises its event at once, inside the outer one. The first listener gets
// "id", switches, and both listeners hear "en" before the outer event goes on to tell the second
// one "id". The last code a listener receives can therefore be out of date; CurrentLocale() gives
// the one in force.
TEST_F(LocalizationTest, AListenerMaySwitchAgainDuringTheEvent) {
  std::vector<std::string> seen;
  loc.OnLocaleChanged.Subscribe([&](const std::string& code) {
    seen.push_back(code);
    if (code == "id") loc.SetLocale("en");
  });
  loc.OnLocaleChanged.Subscribe([&](const std::string& code) { seen.push_back("second:" + code); });
  loc.SetLocale("id");
  EXPECT_EQ(loc.CurrentLocale(), "en");
  EXPECT_EQ(seen, (std::vector<std::string>{"id", "en", "second:en", "second:id"}));
}

TEST_F(LocalizationTest, MissingEntriesWarnOnceAndGiveTheDefault) {
  eng::LogCapture log;
  struct Case {
    const char* locale;
    const char* table;
    const char* key;
    const char* expected;
  };
  // "only_en" exists in the English table alone. Under "id" it yields the caller's default, not
  // the English text: a lookup doesn't fall back to another locale.
  const Case cases[] = {
      {"en", "UI", "only_en", "English only"},
      {"id", "UI", "only_en", "default"},
      {"id", "UI", "nope", "default"},
      {"en", "Nope", "btn_save", "default"},
      // Tables and keys are case-sensitive.
      {"en", "ui", "btn_save", "default"},
      {"en", "UI", "BTN_SAVE", "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.table + "/" + c.key);
    loc.SetLocale(c.locale);
    // Cleared after the switch, so that the count below covers only the two lookups of this case.
    log.Clear();
    EXPECT_EQ(loc.Get(c.table, c.key, "default"), c.expected);
    // The same lookup again: the text must not change, and a missing entry must not add a second
    // warning.
    EXPECT_EQ(loc.Get(c.table, c.key, "default"), c.expected);
    bool missing = std::string(c.expected) == "default";
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), missing ? 1 : 0);
    if (missing) {
      EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.key));
    }
  }
  // With no default passed, a missing entry gives an empty string.
  EXPECT_EQ(loc.Get("UI", "nope"), "");
}

TEST_F(LocalizationTest, FormattedEntriesInBothLocales) {
  const eng::FormatArgs goldArgs = {250};
  const eng::FormatArgs caughtArgs = {eng::NamedArgs{{"player", std::string("Ayu")}, {"count", 3}}};
  // 37.25 is exact in binary, so one decimal is a true tie; it rounds away from zero to 37.3, with
  // a dot in both locales.
  const eng::FormatArgs hungerArgs = {37.25f};
  loc.SetLocale("en");
  EXPECT_EQ(loc.GetFormatted("UI", "gold_left", goldArgs), "250 gold left");
  EXPECT_EQ(loc.GetFormatted("UI", "caught", caughtArgs), "Ayu caught 3 dinos");
  EXPECT_EQ(loc.GetFormatted("UI", "hunger", hungerArgs), "Hunger 37.3%");
  loc.SetLocale("id");
  EXPECT_EQ(loc.GetFormatted("UI", "gold_left", goldArgs), "Sisa 250 koin");
  EXPECT_EQ(loc.GetFormatted("UI", "caught", caughtArgs), "Ayu menangkap 3 dino");
  EXPECT_EQ(loc.GetFormatted("UI", "hunger", hungerArgs), "Lapar 37.3%");
  // The entry is missing in "id", so the fallback comes back. Its {0} stays as written although an
  // argument was passed: the default is not formatted.
  EXPECT_EQ(loc.GetFormatted("UI", "only_en", goldArgs, "fallback {0}"), "fallback {0}");
}

TEST_F(LocalizationTest, ContentCheckListsEntriesALocaleLacks) {
  // Each gap is reported as the locale's table file followed by the key.
  EXPECT_EQ(loc.MissingEntries(), (std::vector<std::string>{"id/UI.json: only_en"}));
}

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before a test loads the directory.
  std::ofstream(p) << text;
}

TEST(LocalizationContent, BrokenTablesAreErrorsNamingFileAndKeyAndKeepWhatWasLoaded) {
  struct Case {
    const char* file;
    const char* text;
    const char* mustName;
  };
  const Case cases[] = {
      {"en/UI.json", "{\"ok\": \"fine\", \"count\": 3}", "'count'"},
      {"en/UI.json", "[\"not\", \"an\", \"object\"]", "UI.json"},
      {"id/Shop.json", "{\"buy\": \"Beli\",", "Shop.json"},
      // A table one locale lacks altogether.
      {"en/Quests.json", "{\"q\": \"Quest\"}", "id/Other.json: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    store_test::TempDir dir;
    WriteFile(dir / "en" / "Other.json", "{\"a\": \"b\"}");
    WriteFile(dir / c.file, c.text);
    Localization loc;
    // Added by code before the load. Finding "v" afterwards shows that a failed LoadDirectory
    // leaves the tables already held in place.
    loc.AddTable("en", "Kept", {{"k", "v"}});
    try {
      loc.LoadDirectory(dir.path());
      ADD_FAILURE() << "no error";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mustName), std::string::npos) << e.what();
    }
    EXPECT_EQ(loc.Get("Kept", "k"), "v");
  }
}

// No test code calls LoadDirectory here; the first Localization::Get() lookup must find the tables
// below the content root. The root is set before the world is created for that reason.
TEST(LocalizationContent, AWorldLoadsTheContentTablesAtFirstUse) {
  const fs::path oldRoot = eng::Content::Root();
  eng::Content::SetRoot(kFixtures);
  {
    eng::World world;
    EXPECT_EQ(Localization::Get().Get("UI", "btn_save"), "Save");
    Localization::Get().SetLocale("id");
    EXPECT_EQ(eng::LocalizedString("UI", "btn_save").GetLocalizedString(), "Simpan");
    EXPECT_EQ(eng::LocalizedString("UI", "gold_left").GetLocalizedString({7}), "Sisa 7 koin");
    // An empty reference names no entry, so the caller's default is returned.
    EXPECT_EQ(eng::LocalizedString().GetLocalizedString("none"), "none");
  }
  // The root is shared by the whole process, so it is put back for later tests, once the block
  // above has destroyed the world that used the fixtures.
  eng::Content::SetRoot(oldRoot);
}

// The smallest record with a localized field, enough to send a reference through the same
// reflection that content records use.
struct Labelled {
  eng::LocalizedString label;
  static void Reflect(eng::FieldList<Labelled>& f) { f.Field("label", &Labelled::label); }
};

TEST(LocalizedStringField, ReadsFromContentAndChecksAgainstLoadedTables) {
  eng::World world;
  auto read = [&](const eng::Json& j) {
    Labelled out;
    eng::LoadContext ctx;
    ctx.file = "content/items/egg.json";
    ctx.world = &world;
    eng::ReadRecord(j, out, ctx);
    return out.label;
  };
  EXPECT_EQ(read({{"label", "UI/btn_save"}}), eng::LocalizedString("UI", "btn_save"));
  // The object form names table and key separately, so the key may itself contain a slash.
  EXPECT_EQ(read({{"label", {{"table", "UI"}, {"key", "a/b"}}}}), eng::LocalizedString("UI", "a/b"));
  EXPECT_TRUE(read({{"label", nullptr}}).IsEmpty());
  EXPECT_TRUE(read({{"label", ""}}).IsEmpty());
  // Wrong in turn: no slash, no table, no key, not a string. An empty string or null is different:
  // both mean no reference, as checked above.
  for (const eng::Json& bad : {eng::Json("UI"), eng::Json("/key"), eng::Json("UI/"), eng::Json(5)})
    EXPECT_THROW(read({{"label", bad}}), eng::ContentError) << bad.dump();

  // From here the UI table is held in both locales, so references into it are checked as they are
  // read.
  world.Service<Localization>().LoadDirectory(kFixtures / "locale");
  EXPECT_EQ(read({{"label", "UI/btn_save"}}).GetLocalizedString(), "Save");
  EXPECT_EQ(read({{"label", "Elsewhere/any"}}).key, "any");  // a table we don't hold: not checked
  try {
    // The key exists in "en" but not in "id". Reading fails even though the reference would work
    // in one locale, and the message names the content file, the field and the table that lacks
    // the entry.
    read({{"label", "UI/only_en"}});
    ADD_FAILURE() << "no error";
  } catch (const eng::ContentError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("egg.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find("label"), std::string::npos) << msg;
    EXPECT_NE(msg.find("id/UI.json"), std::string::npos) << msg;
  }

  eng::Json out;
  eng::WriteField(eng::LocalizedString("UI", "btn_save"), out);
  // Written back in the short "table/key" form, which the reader above accepts.
  EXPECT_EQ(out, "UI/btn_save");
}

}  // namespace

namespace {

// The game's own tables: well formed, and no locale lacks another's entry.
TEST(LocalizationContent, TheGamesTablesAreCompleteInEveryLocale) {
  Localization loc;
  // An assertion, because the list of missing entries would mean nothing after a load that failed.
  ASSERT_NO_THROW(loc.LoadDirectory(eng::Content::Path("locale")));
  EXPECT_EQ(loc.MissingEntries(), std::vector<std::string>{});
}

}  // namespace
