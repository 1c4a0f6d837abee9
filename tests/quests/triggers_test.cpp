// Scene triggers on quest states and the one-second tick: a timed event
// gated by a quest and a level, a quest taken when its scene opens, and an
// area kept stocked with pickups once its quest is done.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "player/ObjectPickup.h"
#include "player/PickableAreaSpawner.h"
#include "quests/QuestClass.h"
#include "quests/SetQuestActivate.h"
#include "quests/SpawnItemInterval.h"
#include "quests/TaiMisiOrtel.h"
#include "quests/TimeIntervalEvent.h"
#include "tests/core/TempContent.h"
#include "tests/quests/QuestKit.h"

using namespace quest_test;

namespace {

// Steps frames until `ticks` more ticks of the time service came; returns
// the tick numbers (counted from 1) at which `fired` grew.
std::vector<int> TicksWhereFired(Game& game, int ticks, const int& fired) {
  int count = 0;
  std::vector<int> at;
  game.time->OnTimeChange.Subscribe([&] { ++count; }, &count);
  int before = fired;
  while (count < ticks) {
    int tick = count;
    game.Step();
    if (fired != before && count > tick) at.push_back(count);
    before = fired;
  }
  game.time->OnTimeChange.UnsubscribeOwner(&count);
  return at;
}

TEST(TimeIntervalEvent, FiresOnEveryIntervalOnceItsQuestAndLevelAllow) {
  Assets a;
  QuestDataSO& gate = a.Quest("gate", QUEST_TODO::MANUAL_COMPLETE);
  Game game(a, FreshSaveFile());
  game.progress->playerLevel = 2;

  auto* raid = game.world.CreateGameObject("raids")->AddComponent<TimeIntervalEvent>();
  raid->questCompletedRequirement = &gate;
  raid->playerLevelRequirement = 2;
  raid->runIntervalRandomRange = {3, 3};
  int fired = 0;
  raid->OnTimePassed.AddListener([&] { ++fired; });
  auto* ungated = game.world.CreateGameObject("ungated")->AddComponent<TimeIntervalEvent>();
  ungated->runIntervalRandomRange = {1, 1};
  int ungatedFired = 0;
  ungated->OnTimePassed.AddListener([&] { ++ungatedFired; });
  game.Step();

  EXPECT_TRUE(TicksWhereFired(game, 6, fired).empty());  // the quest is not completed yet
  QuestClass::ManualCompleteQuest(&gate);
  EXPECT_EQ(TicksWhereFired(game, 9, fired), (std::vector<int>{3, 6, 9}));

  raid->CallNow();
  EXPECT_EQ(TicksWhereFired(game, 1, fired), std::vector<int>{1});
  game.progress->playerLevel = 1;
  EXPECT_TRUE(TicksWhereFired(game, 6, fired).empty());
  EXPECT_EQ(ungatedFired, 0);  // an empty quest field never opens
}

TEST(SetQuestActivate, TakesItsQuestQuietlyOnceAndTellsTheScene) {
  Assets a;
  QuestDataSO& gate = a.Quest("gate", QUEST_TODO::MANUAL_COMPLETE);
  QuestDataSO& patrol = a.Quest("patrol", QUEST_TODO::KILL_ANY_DINO, 5, {&gate});
  Game game(a, FreshSaveFile());
  int taken = 0;
  QuestClass::OnQuestTaken.Subscribe([&](const QuestDataSO*) { ++taken; }, &taken);

  auto make = [&] {
    auto* t = game.world.CreateGameObject("trigger")->AddComponent<SetQuestActivate>();
    t->questToActivate = &patrol;
    return t;
  };
  int activated = 0;
  make()->OnActivated.AddListener([&] { ++activated; });
  game.Step();
  EXPECT_EQ(activated, 0);  // its prerequisite is not completed
  EXPECT_FALSE(game.Of(patrol)->isActive);

  game.Of(gate)->CompleteQuest();  // completed without the hub: nothing takes the patrol
  make()->OnActivated.AddListener([&] { ++activated; });
  game.Step();
  EXPECT_EQ(activated, 1);
  EXPECT_TRUE(game.Of(patrol)->isActive);
  EXPECT_EQ(taken, 0);

  // A later visit finds it taken and does nothing more.
  make()->OnActivated.AddListener([&] { ++activated; });
  game.Step();
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(std::count(game.quests->activeQuests.begin(), game.quests->activeQuests.end(), game.Of(patrol)), 1);

  auto* heaps = game.world.CreateGameObject("heaps")->AddComponent<TaiMisiOrtel>();
  heaps->questMisiSkopTaiOrtel = &patrol;
  game.quests->ProgressQuest(&patrol, 2);
  EXPECT_EQ(heaps->CheckTaiAmountToActive(), 3);
  QuestClass::OnQuestTaken.UnsubscribeOwner(&taken);
}

}  // namespace

namespace {

// Steps frames until `ticks` more ticks of the time service came.
void RunTicks(Game& game, int ticks) {
  int count = 0;
  game.time->OnTimeChange.Subscribe([&] { ++count; }, &count);
  while (count < ticks) game.Step();
  game.time->OnTimeChange.UnsubscribeOwner(&count);
}

PickableAreaSpawner* StoneSpawner(Game& game, const Assets& a, const char* name) {
  auto* spawner = game.world.CreateGameObject(name)->AddComponent<PickableAreaSpawner>();
  spawner->spawnOnStart = false;
  spawner->itemData = {{AssetRef<ItemData>(&a.stone), 1}};
  return spawner;
}

// Which spawner each live pickup came from, in spawn order.
std::vector<std::string> Origins(const SpawnItemInterval& area) {
  std::vector<std::string> from;
  for (const auto& p : area.spawnedObjects) from.push_back(p ? p->transform().parent()->gameObject()->name() : "none");
  return from;
}

}  // namespace

TEST(SpawnItemInterval, TopsTheAreaUpFromEachSpawnerInTurnOnceItsQuestIsDone) {
  RegisterAllTypes();
  TempContent content;
  content.Write("templates/items/stone.json",
                R"({"name": "Stone", "components": [{"type": "ObjectPickup", "amount": 1}]})");
  Assets a;
  a.stone.Object = TemplateRef{"items/stone"};
  QuestDataSO& gate = a.Quest("gate", QUEST_TODO::MANUAL_COMPLETE);
  Game game(a, FreshSaveFile());
  PickableAreaSpawner* first = StoneSpawner(game, a, "first");
  PickableAreaSpawner* second = StoneSpawner(game, a, "second");
  auto* area = game.world.CreateGameObject("area")->AddComponent<SpawnItemInterval>();
  area->questMustCompleted = &gate;
  area->spawnInterval = 5;
  area->maxItemActive = 3;
  area->spawners = {first, second};
  // An area without a quest never opens, even with its start spawn asked for.
  auto* ungated = game.world.CreateGameObject("ungated")->AddComponent<SpawnItemInterval>();
  ungated->spawnOnStart = true;
  ungated->spawnInterval = 1;
  ungated->spawners = {first};
  game.Step();

  RunTicks(game, 10);
  EXPECT_TRUE(area->spawnedObjects.empty());  // the quest is not done yet
  QuestClass::ManualCompleteQuest(&gate);
  RunTicks(game, 4);
  EXPECT_TRUE(area->spawnedObjects.empty());  // between passes
  RunTicks(game, 1);
  EXPECT_EQ(Origins(*area), (std::vector<std::string>{"first", "second", "first"}));
  RunTicks(game, 5);
  EXPECT_EQ(area->spawnedObjects.size(), 3u);  // full: nothing more

  // One picked up: the next pass brings one, from the first spawner.
  game.world.Destroy(area->spawnedObjects[1]->gameObject());
  game.Step();
  RunTicks(game, 5);
  EXPECT_EQ(Origins(*area), (std::vector<std::string>{"first", "first", "first"}));
  EXPECT_EQ(game.world.FindObjectsOfType<ObjectPickup>().size(), 3u);
  EXPECT_TRUE(ungated->spawnedObjects.empty());
}

TEST(SpawnItemInterval, TheStartSpawnComesTwoSecondsAfterTheFirstFrame) {
  RegisterAllTypes();
  TempContent content;
  content.Write("templates/items/stone.json",
                R"({"name": "Stone", "components": [{"type": "ObjectPickup", "amount": 1}]})");
  Assets a;
  a.stone.Object = TemplateRef{"items/stone"};
  QuestDataSO& gate = a.Quest("gate", QUEST_TODO::MANUAL_COMPLETE);
  Game game(a, FreshSaveFile());
  QuestClass::ManualCompleteQuest(&gate);
  auto* area = game.world.CreateGameObject("area")->AddComponent<SpawnItemInterval>();
  area->questMustCompleted = &gate;
  area->spawnOnStart = true;
  area->spawnInterval = 1000;
  area->maxItemActive = 2;
  area->spawners = {StoneSpawner(game, a, "only")};
  game.Step();
  game.Run(SpawnItemInterval::kStartDelaySeconds - 0.1f);
  EXPECT_TRUE(area->spawnedObjects.empty());
  game.Run(0.2f);
  EXPECT_EQ(Origins(*area), (std::vector<std::string>{"only", "only"}));
}
