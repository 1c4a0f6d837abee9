// What the game's dialogues cost: reading every dialogue tree of the
// content (the first talk of each NPC pays this once), and one step of a
// dialogue whose line is looked up in the string tables and filled with
// blackboard values.
#include <benchmark/benchmark.h>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedString.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

void BM_LoadEveryDialogueTree(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  RegisterAllTypes();
  World world;
  if (!LoadGameData(world)) std::abort();
  size_t trees = 0;
  for (auto _ : state) {
    DialogueLibrary& lib = DialogueLibrary::Of(world);
    lib.Clear();
    trees = lib.LoadAll().size();
    benchmark::DoNotOptimize(trees);
  }
  state.counters["trees"] = static_cast<double>(trees);
}
BENCHMARK(BM_LoadEveryDialogueTree)->Unit(benchmark::kMillisecond);

// Two localized lines that call each other: every step says one line with
// two blackboard values (one of them a localized text) through the panel.
void BM_DialogueStepWithFormattedLine(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  RegisterAllTypes();
  World world;
  world.Service<UiSystem>().SetScreenSize({1280, 720});
  Localization& loc = world.Service<Localization>();
  loc.AddTable("en", "Bench",
               {{"a", "Hello {playerName}, I am {title}. The berries grow well."},
                {"b", "Come back soon, {playerName}!"},
                {"title", "the farmer"}});
  auto tree = DialogueTree::Parse(Json::parse(R"({"nodes": [
      {"id": "a", "type": "LocalizedStatementNode", "statement": {"localizedText": "Bench/a"}, "outputs": ["b"]},
      {"id": "b", "type": "LocalizedStatementNode", "statement": {"localizedText": "Bench/b"}, "outputs": ["a"]}]})"),
                                  "bench", "dialogues/bench.json", &world);
  DialogueLibrary::Of(world).Add(std::move(tree));
  auto* panel = world.CreateGameObject("Dialogue Panel")->AddComponent<DialoguePanel>();
  panel->lettersPerSecond = 0;
  GameObject* npc = world.CreateGameObject("NPC");
  npc->AddComponent<DialogueActor>()->actorName = "Pak Tani";
  auto* bb = npc->AddComponent<Blackboard>();
  bb->Set("playerName", std::string("Ayu"));
  bb->Set("title", LocalizedString("Bench", "title"));
  auto* talk = npc->AddComponent<DialogueTreeController>();
  talk->tree = "bench";
  talk->StartDialogue();
  for (auto _ : state) {
    panel->ContinuePressed();
    benchmark::DoNotOptimize(panel->line().size());
  }
}
BENCHMARK(BM_DialogueStepWithFormattedLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
