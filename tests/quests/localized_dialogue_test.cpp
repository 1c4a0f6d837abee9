/*
 * Runs small JSON dialogue trees made of localized nodes and compares what the dialogue panel
 * shows with the expected text. A line comes from the string table of the current locale, its
 * placeholders are filled from the speaker's blackboard, and the same blackboard decides which
 * conditional choices are offered. Node types and tables have to be in place before a tree is
 * added and started, which the shared world struct sees to in its constructor. The later tests run
 * no dialogue: they work out which variables a line names and report those that neither the tree
 * nor the object running it sets, first on temporary content and then on the shipped content.
 */
#include <gtest/gtest.h>

#include "creatures/NPC_Villager.h"
#include "engine/i18n/Localization.h"
#include "quests/localized/BlackboardSource.h"
#include "quests/localized/LineVariableCheck.h"
#include "quests/localized/LocalizedNodes.h"
#include "tests/core/TempContent.h"
#include "tests/engine/dialogue/DialogueKit.h"

namespace {

using namespace eng;
using namespace eng::dlgtest;
using namespace ZPKLocalization;

// A dialogue world with the localized node types registered and one table, Talk, in two locales.
// Both locales hold the same keys, so a test can switch locale without changing its tree.
struct LocalizedWorld : DialogueWorld {
  // The base class is constructed before this member, so world already exists when the service is
  // fetched from it.
  Localization& loc = world.Service<Localization>();
  LocalizedWorld() {
    RegisterLocalizedDialogueNodes();
    loc.AddTable("en", "Talk",
                 {{"hello", "Hello {playerName}, I am {npcTitle}. {mood}"},
                  {"buy", "Buy {item}"},
                  {"secret", "Secret"},
                  {"bye", "Bye"},
                  {"title", "the farmer"}});
    loc.AddTable("id", "Talk",
                 {{"hello", "Halo {playerName}, saya {npcTitle}. {mood}"},
                  {"buy", "Beli {item}"},
                  {"secret", "Rahasia"},
                  {"bye", "Dah"},
                  {"title", "pak tani"}});
  }
};

// The line leads to a choice node with three choices and one output for each. The middle choice
// depends on a variable named vip, which the test using this tree leaves unset, so two choices are
// shown.
const char* kTalk = R"({"actors": ["Farmer"], "nodes": [
  {"id": "hello", "type": "LocalizedStatementNode", "actor": "Farmer",
   "statement": {"localizedText": "Talk/hello"}, "outputs": ["ask"]},
  {"id": "ask", "type": "LocalizedMultipleChoiceNode", "actor": "Farmer", "availableTime": 3,
   "availableChoices": [
     {"statement": {"localizedText": "Talk/buy"}},
     {"statement": {"localizedText": "Talk/secret"}, "condition": {"type": "HasVariable", "variable": "vip"}},
     {"statement": {"localizedText": "Talk/bye"}}],
   "outputs": ["end", "end", "end"]},
  {"id": "end", "type": "Finish"}]})";

TEST(LocalizedDialogue, LinesAreSaidInTheCurrentLocaleWithBlackboardValues) {
  struct Case {
    const char* locale;
    const char* line;
    std::vector<std::string> choices;
  };
  const Case cases[] = {
      {"en", "Hello Ayu, I am the farmer. mood", {"Buy <b>hay</b>", "Bye"}},
      {"id", "Halo Ayu, saya pak tani. mood", {"Beli <b>hay</b>", "Dah"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    LocalizedWorld w;
    // Chosen before the dialogue starts, so the line, the choices and the title variable all
    // resolve in the same locale.
    ASSERT_TRUE(w.loc.SetLocale(c.locale));
    w.AddTree("talk", kTalk);
    DialogueTreeController* npc = w.MakeSpeaker("Pak Tani", "talk");
    Blackboard* bb = npc->blackboard();
    bb->Set("playerName", std::string("Ayu"));
    bb->Set("npcTitle", LocalizedString("Talk", "title"));  // said in the current locale
    bb->Set("item", std::string("<b>hay</b>"));             // typed text stays as typed
    npc->StartDialogue();
    w.Frame();
    // "mood" is not on the blackboard: its placeholder shows its name.
    EXPECT_EQ(w.driver.Text("Dialogue Panel/Subtitles/Line"), c.line);
    w.panel->ContinuePressed();
    w.Frame();
    // The secret choice is gone rather than shown as disabled, and the remaining ones close up in
    // their old order.
    EXPECT_EQ(w.panel->choiceTexts(), c.choices);
    EXPECT_EQ(w.driver.Text("Dialogue Panel/Choices/Choice 0"), c.choices[0]);
    // One frame has already passed, yet the timer still reads the full 3 of availableTime.
    EXPECT_EQ(w.driver.Text("Dialogue Panel/Choices/Timer"), "3");
  }
}

TEST(LocalizedDialogue, ChoicesLeaveOutFalseConditionsFailWhenNoneIsLeftAndSayTheSelection) {
  LocalizedWorld w;
  w.AddTree("pick", R"({"nodes": [
    {"id": "ask", "type": "LocalizedMultipleChoiceNode", "saySelection": true, "availableChoices": [
       {"statement": {"localizedText": "Talk/secret"}, "condition": {"type": "HasVariable", "variable": "vip"}},
       {"statement": {"localizedText": "Talk/bye"}, "condition": {"type": "HasVariable", "variable": "polite"}}],
     "outputs": ["done", "done"]},
    {"id": "done", "type": "Finish"}]})");
  DialogueTreeController* npc = w.MakeSpeaker("Guard", "pick");
  std::vector<bool> results;
  npc->StartDialogue([&](bool ok) { results.push_back(ok); });
  // Neither vip nor polite is set, so both choices drop out. The node fails inside StartDialogue,
  // and the callback has reported false before that call returns. The dialogue still counts as
  // finished once.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(w.finished, 1);
  EXPECT_FALSE(w.panel->showingChoices());

  npc->blackboard()->Set("polite", true);
  npc->StartDialogue([&](bool ok) { results.push_back(ok); });
  w.Frame();
  EXPECT_EQ(w.panel->choiceTexts(), std::vector<std::string>{"Bye"});
  // The index counts the choices on show: Bye is second in the tree but 0 here, because the secret
  // choice was left out. Both outputs lead to the same node, so this test does not tell which
  // connection was followed.
  EXPECT_TRUE(w.panel->Choose(0));
  EXPECT_EQ(w.panel->line(), "Bye");  // said before the tree goes on
  EXPECT_TRUE(npc->isRunning());
  // The spoken selection holds the tree until it is dismissed; then the finish node runs and the
  // callback reports true.
  w.panel->ContinuePressed();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST(LocalizedDialogue, AChoiceNodeWithoutConnectionsEndsTheDialogueWithItsError) {
  LocalizedWorld w;
  w.AddTree("loose", R"({"nodes": [
    {"id": "ask", "type": "LocalizedMultipleChoiceNode",
     "availableChoices": [{"statement": {"localizedText": "Talk/bye"}}]}]})");
  DialogueTreeController* npc = w.MakeSpeaker("Guard", "loose");
  std::vector<std::string> errors;
  // Keeps error messages only, so warnings and notes logged along the way cannot upset the count
  // below.
  struct Sink : LogSink {
    std::vector<std::string>* out;
    void Write(LogLevel level, std::string_view text) override {
      if (level == LogLevel::Error) out->emplace_back(text);
    }
  } sink;
  // Set before the sink is added, since Write follows this pointer without a check.
  sink.out = &errors;
  Log::AddSink(&sink);
  // Starts as true, so the check below fails unless the callback really ran and reported false.
  bool result = true;
  npc->StartDialogue([&](bool ok) { result = ok; });
  // The sink lives on the stack and has to be removed before the test ends. The dialogue is over
  // when StartDialogue returns, so nothing is missed by removing it here.
  Log::RemoveSink(&sink);
  EXPECT_FALSE(result);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("There are no connections to the Multiple Choice Node!"), std::string::npos);
}

TEST(LocalizedDialogue, StatementsAndTheTextSource) {
  LocalizedWorld w;
  LocalizedStatement none;
  EXPECT_FALSE(none.text().has_value());
  EXPECT_EQ(none.ToString(), "None");
  EXPECT_EQ(LocalizedStatement("Talk", "bye", "clip", "m").ToString(), "Talk/bye");
  EXPECT_EQ(LocalizedStatement("Talk", "bye").text(), "Bye");
  // Replacing variables touches the text alone; the audio and meta values are passed through to
  // the resulting statement.
  Statement s = LocalizedStatement("Talk", "buy", "clip", "meta").BlackboardReplace(nullptr);
  EXPECT_EQ(s.text, "Buy item");  // no blackboard: every name shows
  EXPECT_EQ(s.audio, "clip");
  EXPECT_EQ(s.meta, "meta");

  // Without the fallback a missing name keeps its placeholder.
  Source::BlackboardSource::EnsureRegistered(w.world).FallbackToVariableName = false;
  // The statement is not handed the world, yet the flag changed above reaches it, so the source
  // registered there is the one that fills its placeholders.
  EXPECT_EQ(LocalizedStatement("Talk", "buy").BlackboardReplace(nullptr).text, "Buy {item}");

  SmartFormatter f;
  auto sensitive = Source::BlackboardSource::GetCaseSensitivityComparison(f);
  EXPECT_FALSE(sensitive("Ayu", "ayu"));
  f.caseSensitivity = CaseSensitivity::CaseInsensitive;
  EXPECT_TRUE(Source::BlackboardSource::GetCaseSensitivityComparison(f)("Ayu", "ayu"));
  // A value outside the three-way choice of names must be refused with an exception, not treated
  // as one of the known modes.
  f.caseSensitivity = static_cast<CaseSensitivity>(7);
  EXPECT_THROW(Source::BlackboardSource::GetCaseSensitivityComparison(f), std::invalid_argument);
}

// Only the part before a dot or colon counts, so {dino.name} gives dino and {gold:N0} gives gold.
// Numbered, escaped, space-padded and unclosed braces give nothing, and a name used twice is
// listed once.
TEST(LineVariables, APlaceholderNamesTheFirstSelectorOfANamedPlaceholder) {
  const struct {
    const char* text;
    std::set<std::string> names;
  } cases[] = {
      {"Hello! I'm {npcName}.", {"npcName"}},
      {"{playerName}, I am {npcName}, {npcName}!", {"playerName", "npcName"}},
      {"{dino.name} has {gold:N0} gold", {"dino", "gold"}},
      {"{0} caught {1}", {}},
      {"{{npcName}} and { spaced } and {unclosed", {}},
      {"no placeholder", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(VariablesNamedBy(c.text), c.names) << c.text;
}

// A tree run by two objects, one that names itself and one that doesn't,
// with a line whose Indonesian copy names one more variable.
TEST(LineVariables, EachVariableALineNamesMustBeSetByTheTreeOrByEveryObjectThatRunsIt) {
  TempContent content;
  // The tree itself provides two variables: mood from its own list and playerName through its
  // GetPlayerName action. Neither may appear in the report.
  content.Write("dialogues/chat.json", R"({"variables": {"mood": "fine"}, "nodes": [
    {"id": "name", "type": "Action", "actions": [{"type": "GetPlayerName"}], "outputs": ["hi"]},
    {"id": "hi", "type": "LocalizedStatementNode", "statement": {"localizedText": "Talk/hi"}}]})");
  content.Write("templates/npc/named.json", R"({"id": "named", "components": [
    {"type": "DialogueTreeController", "tree": "chat"}, {"type": "NPC_Villager"}]})");
  // This object sets title on its own blackboard but has no NPC_Villager, so npcName stays unset
  // when it runs the tree.
  content.Write("templates/npc/plain.json", R"({"id": "plain", "components": [
    {"type": "Blackboard", "variables": {"title": "the smith"}},
    {"type": "DialogueTreeController", "tree": "chat"}]})");
  Localization loc;
  loc.AddTable("en", "Talk", {{"hi", "Hi {playerName}, I'm {npcName}. I feel {mood}."}});
  loc.AddTable("id", "Talk", {{"hi", "Hai {playerName}, aku {npcName}, {title}. Aku {mood}."}});

  // Tells the check which variables a component sets from code, as the JSON of a template does not
  // show them.
  const ComponentVariables setBy{{"NPC_Villager", {NPC_Villager::kNameVariable}}};
  // The named object lacks title, which the id text alone uses, so it gets one entry. The plain
  // object has title but lacks npcName, which both texts use, so it gets one entry per locale.
  EXPECT_EQ(UnsetLineVariables(loc, setBy),
            (std::vector<std::string>{
                "chat.json run by content/templates/npc/named.json: Talk/hi in id names {title}",
                "chat.json run by content/templates/npc/plain.json: Talk/hi in en names {npcName}",
                "chat.json run by content/templates/npc/plain.json: Talk/hi in id names {npcName}",
            }));
}

TEST(LineVariables, EveryShippedLineNamesOnlyVariablesThatAreSet) {
  Localization loc;
  loc.LoadDirectory(Content::Path("locale"));
  const ComponentVariables setBy{{"NPC_Villager", {NPC_Villager::kNameVariable}}};
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print each
  // offending tree, object, line and variable.
  EXPECT_EQ(UnsetLineVariables(loc, setBy), std::vector<std::string>{});
}

}  // namespace
