/*
 * Runs dialogue trees written as JSON and checks what the player sees and how each conversation
 * ends. A test registers a tree by name, gives a speaker that name and starts it; the controller
 * then raises subtitle requests, which the panel shows, and taps, keys or elapsed time send
 * control back to the tree. The callback given to StartDialogue receives the result, while the
 * kit's started and finished counters follow the events. Frames are advanced between an action and
 * most checks on the panel. Two tests go round this path: one parses bad trees directly, the other
 * raises a subtitle request by hand.
 */
#include <gtest/gtest.h>

#include <random>

#include "DialogueKit.h"
#include "engine/ui/Label.h"

namespace eng {
namespace {

using namespace dlgtest;

// Choices and outputs pair up by position. "Secret" needs the variable "vip", which nothing sets,
// so its output can be null; picking "Buy" follows output 0 to "buy". "thanks" has no outputs, so
// the dialogue ends after it, with success.
const char* kGreeting = R"({
  "actors": ["Farmer"],
  "variables": {"price": 5},
  "nodes": [
    {"id": "hello", "type": "Statement", "actor": "Farmer", "statement": {"text": "Hello there"}, "outputs": ["ask"]},
    {"id": "ask", "type": "MultipleChoice", "actor": "Farmer", "choices": [
       {"statement": {"text": "Buy"}},
       {"statement": {"text": "Secret"}, "condition": {"type": "HasVariable", "variable": "vip"}},
       {"statement": {"text": "Bye"}}],
     "outputs": ["buy", null, "bye"]},
    {"id": "buy", "type": "Action", "actions": [{"type": "SetVariable", "variable": "bought", "value": true}],
     "outputs": ["thanks"]},
    {"id": "thanks", "type": "Statement", "statement": {"text": "Thanks"}},
    {"id": "bye", "type": "Finish", "success": false}
  ]})";

TEST(DialogueTree, RunsLinesAndChoicesThroughThePanelAndFinishesOnce) {
  DialogueWorld w;
  w.AddTree("greet", kGreeting);
  DialogueTreeController* npc = w.MakeSpeaker("Pak Tani", "greet");
  int results = 0;
  bool result = false;
  ASSERT_TRUE(npc->StartDialogue([&](bool ok) {
    ++results;
    result = ok;
  }));
  EXPECT_EQ(w.started, 1);
  w.Frame();
  EXPECT_EQ(w.panel->speaker(), "Pak Tani");
  EXPECT_EQ(w.driver.Text("Dialogue Panel/Subtitles/Line"), "Hello there");
  // A tap on the box moves on; the choice whose condition fails is left out.
  EXPECT_TRUE(w.driver.Click("Dialogue Panel/Subtitles"));
  w.Frame();
  ASSERT_TRUE(w.panel->showingChoices());
  EXPECT_EQ(w.panel->choiceTexts(), (std::vector<std::string>{"Buy", "Bye"}));
  EXPECT_TRUE(w.driver.IsVisible("Dialogue Panel/Subtitles"));  // the question stays on screen
  EXPECT_TRUE(w.driver.Click("Dialogue Panel/Choices/Choice 0")) << w.driver.lastError();
  w.Frame();
  // One frame after the click the panel is already at "Thanks": the action node between sets its
  // variable and passes straight on without waiting for the player.
  EXPECT_EQ(w.panel->line(), "Thanks");
  EXPECT_TRUE(npc->blackboard()->Has("bought"));
  EXPECT_EQ(npc->blackboard()->GetText("price"), "5");  // the tree's default
  // Space continues as well as a tap; the tree ends after the last line.
  Input::Get().KeyDown(DialoguePanel::kSpaceKey);
  w.Frame();
  EXPECT_FALSE(npc->isRunning());
  EXPECT_EQ(results, 1);
  EXPECT_TRUE(result);
  EXPECT_EQ(w.finished, 1);
  EXPECT_FALSE(w.driver.IsVisible("Dialogue Panel/Subtitles"));
}

// Nothing sets "x", so both conditions fail and there is no choice to show. The outputs lead back
// to "ask", yet the dialogue ends with false instead of asking again.
TEST(DialogueTree, NoOptionOfferedFailsTheDialogueCleanly) {
  DialogueWorld w;
  w.AddTree("locked", R"({"nodes": [
    {"id": "ask", "type": "MultipleChoice", "choices": [
      {"statement": {"text": "A"}, "condition": {"type": "HasVariable", "variable": "x"}},
      {"statement": {"text": "B"}, "condition": {"type": "HasVariable", "variable": "x"}}],
     "outputs": ["ask", "ask"]}]})");
  DialogueTreeController* npc = w.MakeSpeaker("Guard", "locked");
  // A list records how often the callback ran as well as its value: comparing with {false} fails
  // on a second call as much as on a wrong result.
  std::vector<bool> results;
  npc->StartDialogue([&](bool ok) { results.push_back(ok); });
  w.Frame();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(w.finished, 1);
  EXPECT_FALSE(npc->isRunning());
  EXPECT_FALSE(w.panel->showingChoices());
}

// Only the "silent" branch sets a variable, so finding it afterwards proves that the last option
// was taken. The two runs add up to 1.1 s, just past the 1.0 s allowed.
TEST(DialogueTree, TimedChoiceTakesTheLastOptionWhenTimeRunsOut) {
  DialogueWorld w;
  w.AddTree("timed", R"({"nodes": [
    {"id": "ask", "type": "MultipleChoice", "availableTime": 1.0,
     "choices": [{"statement": {"text": "Yes"}}, {"statement": {"text": "..."}}],
     "outputs": ["yes", "silent"]},
    {"id": "yes", "type": "Finish"},
    {"id": "silent", "type": "Action", "actions": [{"type": "SetVariable", "variable": "silent", "value": 1}]}]})");
  DialogueTreeController* npc = w.MakeSpeaker("Guard", "timed");
  npc->StartDialogue();
  w.world.RunFor(0.5f, 0.02f);
  ASSERT_TRUE(w.panel->showingChoices());
  // 1.0 s allowed less 0.5 s run leaves 0.5; the tolerance covers a frame or two of 0.02 s around
  // the moment the choices appear. The timer label still reads "1" at this point, not a fraction.
  EXPECT_NEAR(w.panel->secondsLeft(), 0.5f, 0.05f);
  EXPECT_EQ(w.driver.Text("Dialogue Panel/Choices/Timer"), "1");
  w.world.RunFor(0.6f, 0.02f);
  EXPECT_FALSE(npc->isRunning());
  EXPECT_TRUE(npc->blackboard()->Has("silent"));
}

TEST(DialogueTree, EveryWayOfEndingRaisesFinishedOnceAndLateCallbacksDoNothing) {
  struct Case {
    const char* name;
    std::function<void(World&, DialogueTreeController*)> end;
  };
  const Case cases[] = {
      {"stopped", [](World&, DialogueTreeController* c) { c->StopDialogue(false); }},
      {"disabled", [](World&, DialogueTreeController* c) { c->SetEnabled(false); }},
      {"object off", [](World&, DialogueTreeController* c) { c->gameObject()->SetActive(false); }},
      {"destroyed", [](World& w, DialogueTreeController* c) { w.Destroy(c->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogueWorld w;
    // The line leads back to itself, so the tree never finishes on its own and the end seen below
    // can only come from the case's action.
    w.AddTree("talk",
              R"({"nodes": [{"id": "a", "type": "Statement", "statement": {"text": "Hi"}, "outputs": ["a"]}]})");
    DialogueTreeController* npc = w.MakeSpeaker("Guard", "talk");
    std::vector<bool> results;
    std::function<void()> stale;
    // Keeps a copy of the line's Continue, as a panel would, so that it can be called once the
    // dialogue is over.
    auto sub = DialogueTreeController::OnSubtitlesRequest.Subscribe(
        [&](const SubtitlesRequestInfo& i) { stale = i.Continue; });
    npc->StartDialogue([&](bool ok) { results.push_back(ok); });
    w.Frame();
    c.end(w.world, npc);
    w.Frame();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(w.finished, 1);
    EXPECT_FALSE(w.driver.IsVisible("Dialogue Panel/Subtitles"));
    ASSERT_TRUE(stale);
    stale();  // the line the panel still held
    EXPECT_EQ(w.finished, 1);
    // The subscriber refers to this round's `stale`, so it has to go before that variable leaves
    // scope and the next case raises the event.
    DialogueTreeController::OnSubtitlesRequest.Unsubscribe(sub);
  }
}

// The action node points to itself and nothing in it waits. The result is checked without
// advancing a frame, so the loop has to be broken inside StartDialogue, or the call would never
// return.
TEST(DialogueTree, ATreeThatLoopsWithoutWaitingIsStopped) {
  DialogueWorld w;
  w.AddTree("loop", R"({"nodes": [
    {"id": "a", "type": "Action", "actions": [{"type": "SetVariable", "variable": "n", "value": 1}], "outputs": ["a"]}]})");
  DialogueTreeController* npc = w.MakeSpeaker("Guard", "loop");
  // Starts as true so that the check below also fails if the callback never ran.
  bool result = true;
  npc->StartDialogue([&](bool ok) { result = ok; });
  EXPECT_FALSE(result);
  EXPECT_FALSE(npc->isRunning());
}

TEST(DialogueTree, BadTreeDataNamesTheFileAndTheNode) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // Each text is well-formed JSON, so the error has to come from the tree's own checks: unknown
  // types and fields, repeated ids, links and actors that don't exist, too many outputs, an empty
  // tree. Even the misspelt "statment" is rejected, not ignored.
  const Case cases[] = {
      {R"({"nodes": [{"id": "a", "type": "Shout"}]})", "node 'a'"},
      {R"({"nodes": [{"id": "a", "type": "Finish"}, {"id": "a", "type": "Finish"}]})", "node 'a'"},
      {R"({"nodes": [{"id": "a", "type": "Statement", "outputs": ["nowhere"]}]})", "no node 'nowhere'"},
      {R"({"nodes": [{"id": "a", "type": "Statement", "actor": "Ghost"}]})", "actor 'Ghost'"},
      {R"({"nodes": [{"id": "a", "type": "Statement", "outputs": [null, null]}]})", "at most 1"},
      {R"({"nodes": [{"id": "q", "type": "MultipleChoice", "choices": [
          {"statement": {"text": "x"}, "condition": {"type": "Telepathy"}}]}]})",
       "node 'q' field 'choices[0].condition'"},
      {R"({"nodes": [{"id": "c", "type": "Condition"}]})", "node 'c'"},
      {R"({"nodes": [{"id": "s", "type": "Statement", "statment": {}}]})", "node 's' field 'statment'"},
      {R"({"nodes": []})", "at least one node"},
      {R"({"nodes": [{"id": "a", "type": "Finish"}], "start": "b"})", "no node 'b'"},
  };
  World world;
  RegisterDialogueTypes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      DialogueTree::Parse(Json::parse(c.json), "bad", "dialogues/bad.json", &world);
      // Reached only if Parse returned normally, which would mean that the bad tree was let
      // through.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("dialogues/bad.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

TEST(DialoguePanel, ShowsTextAsWrittenWhateverItHolds) {
  DialogueWorld w;
  // This tree is never started. It only gives the speaker something to hold, while the subtitle
  // requests are raised by hand below.
  w.AddTree("plain", R"({"nodes": [{"id": "a", "type": "Action", "actions": []}]})");
  DialogueTreeController* npc = w.MakeSpeaker("<b>Boss</b>", "plain");
  // A fixed seed gives the same bytes on every run, so a failure can be repeated. The noise covers
  // all byte values, including zeros and sequences that are not valid UTF-8.
  std::mt19937 rng(7);
  std::string noise(200000, '\0');
  for (char& ch : noise) ch = static_cast<char>(rng() & 0xff);
  for (const std::string& text : {std::string("<color=red>Ayu</color> {0} <size=300>"), noise}) {
    SubtitlesRequestInfo info;
    info.dialogue = npc;
    info.actorName = "<b>Boss</b>";
    info.statement.text = text;
    info.Continue = [] {};
    DialogueTreeController::OnSubtitlesRequest.Invoke(info);
    w.Frame();
    auto* line = w.driver.Find("Dialogue Panel/Subtitles/Line")->GetComponent<Label>();
    // One run means that the tags were not read as markup: a parsed color or size tag would split
    // the text or change its style.
    EXPECT_EQ(line->parsed().runs.size(), 1u);
    EXPECT_FALSE(line->Layout().lineWidths.empty());
    if (text.size() < 100) {
      EXPECT_EQ(w.driver.Text("Dialogue Panel/Subtitles/Line"), text);
    }
    EXPECT_EQ(w.driver.Text("Dialogue Panel/Subtitles/Speaker"), "<b>Boss</b>");
  }
}

TEST(DialoguePanel, LinesAppearLetterByLetterAndSkipOrAdvanceByThemselves) {
  DialogueWorld w;
  w.AddTree("two", R"({"nodes": [
    {"id": "a", "type": "Statement", "statement": {"text": "0123456789"}, "outputs": ["b"]},
    {"id": "b", "type": "Statement", "statement": {"text": "next"}}]})");
  DialogueTreeController* npc = w.MakeSpeaker("Guard", "two");
  w.panel->lettersPerSecond = 10;
  npc->StartDialogue();
  w.world.RunFor(0.5f, 0.02f);
  auto* line = w.driver.Find("Dialogue Panel/Subtitles/Line")->GetComponent<Label>();
  // 10 letters per second for 0.5 s is 5 letters, give or take one for frame timing.
  EXPECT_NEAR(line->maxVisibleCharacters, 5, 1);
  // The first tap shows the whole line, the second moves on.
  EXPECT_TRUE(w.panel->ContinuePressed());
  // -1 stands for no limit, so the whole line shows.
  EXPECT_EQ(line->maxVisibleCharacters, -1);
  EXPECT_EQ(w.panel->line(), "0123456789");
  EXPECT_TRUE(w.panel->ContinuePressed());
  EXPECT_EQ(w.panel->line(), "next");
  // A cut-scene: lines move on by themselves and taps do nothing.
  w.panel->waitForInput = false;
  w.panel->holdSeconds = 1;
  // If the first press is refused, && skips the second; the check fails only when both presses are
  // accepted.
  EXPECT_FALSE(w.panel->ContinuePressed() && w.panel->ContinuePressed());
  // Four letters at 10 per second take 0.4 s and the hold 1 s, so 2 s is enough for the last line
  // to pass and the dialogue to end.
  w.world.RunFor(2.0f, 0.02f);
  EXPECT_FALSE(npc->isRunning());
}

}  // namespace
}  // namespace eng
