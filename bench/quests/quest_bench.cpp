// The cost of one kill reported through the hubs while 200 quests and 100
// achievements are loaded: every taken quest and every active achievement
// is walked and measured, and each asks for a (throttled) save.
#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <string>

#include "core/databases/AllItemDatabase.h"
#include "core/databases/DinoDatabase.h"
#include "core/save/SaveManager.h"
#include "creatures/Expedition.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerProgressionManager.h"
#include "quests/AchievementDatabase.h"
#include "quests/AchievementManager.h"
#include "quests/QuestDatabase.h"
#include "quests/QuestManager.h"

using namespace eng;

namespace {

// Builds species, items, quests and achievements in memory, hands their addresses to databases in
// a world, and steps that world once before timing. The timed loop then reports a kill of the same
// species again and again through the static Expedition call, with no frame stepped in between.
// The list sizes come from the benchmark's two arguments, and the lengths of the taken and active
// lists are reported as counters afterwards.
void KillThroughTheHubs(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const int questCount = static_cast<int>(state.range(0));
  const int achievementCount = static_cast<int>(state.range(1));
  auto dir = std::filesystem::temp_directory_path() / "dino_quest_bench";
  std::filesystem::create_directories(dir);

  // Assets are referred to by address from here on, so the containers get their full size up front
  // and are not resized. They are declared before the world, which is therefore destroyed first
  // and does not outlive them.
  std::deque<DinoDataSO> species(8);
  std::deque<ItemData> items(8);
  for (size_t i = 0; i < species.size(); ++i) species[i].id = species[i].dinoID = "dino" + std::to_string(i);
  for (size_t i = 0; i < items.size(); ++i) items[i].id = items[i].itemID = "item" + std::to_string(i);
  // Goals that never finish, so every iteration walks the same lists.
  std::deque<QuestDataSO> quests(questCount);
  const QUEST_TODO questGoals[] = {QUEST_TODO::KILL_ANY_DINO, QUEST_TODO::KILL_SPECIFIC_DINO,
                                   QUEST_TODO::CAPTURE_ANY_DINO, QUEST_TODO::CHECK_ITEM_HAVE,
                                   QUEST_TODO::MANUAL_COMPLETE};
  for (int i = 0; i < questCount; ++i) {
    QuestDataSO& q = quests[i];
    q.id = q.questID = "quest" + std::to_string(i);
    // Goals repeat every 5 quests and species every 8. Quests 16, 56, 96, 136 and 176 therefore
    // pair KILL_SPECIFIC_DINO with species[0], the one killed below, and being even they have no
    // requirement.
    q.questTodo = questGoals[i % 5];
    q.dinoData = &species[i % species.size()];
    q.itemData = &items[i % items.size()];
    // 1 << 30 is 1,073,741,824, which still fits a 32-bit int.
    q.amount = 1 << 30;
    // Half of them wait behind an earlier quest that never completes.
    if (i % 2 == 1) q.questRequirement.emplace_back(&quests[i - 1]);
  }
  std::deque<AchievementDataSO> achievements(achievementCount);
  for (int i = 0; i < achievementCount; ++i) {
    AchievementDataSO& a = achievements[i];
    a.id = a.achievementID = "achievement" + std::to_string(i);
    // With 100 achievements the values 0 to 13 come round seven times, and 0 and 1 an eighth time.
    a.achievementToDo = static_cast<ACHIEVEMENT_TODO>(i % 14);
    a.dinoData = &species[i % species.size()];
    a.itemData = &items[i % items.size()];
    a.amount = 1 << 30;
  }

  World world;
  world.Service<SaveStore>().Open(dir / "save.db");
  GameObject* databases = world.CreateGameObject("databases");
  auto* dinoDb = databases->AddComponent<DinoDatabase>();
  for (const DinoDataSO& d : species) dinoDb->allDinoData.emplace_back(&d);
  auto* itemDb = databases->AddComponent<AllItemDatabase>();
  for (const ItemData& i : items) itemDb->allItemData.emplace_back(&i);
  GameObject* managers = world.CreateGameObject("managers");
  managers->AddComponent<SaveManager>();
  managers->AddComponent<InventoryManager>();
  managers->AddComponent<PlayerProgressionManager>();
  managers->AddComponent<PlayerDataManager>();
  GameObject* q = world.CreateGameObject("quests");
  auto* qdb = q->AddComponent<QuestDatabase>();
  for (const QuestDataSO& d : quests) qdb->storyQuest.emplace_back(&d);
  q->AddComponent<QuestManager>();
  GameObject* ach = world.CreateGameObject("achievements");
  auto* adb = ach->AddComponent<AchievementDatabase>();
  // Points at the two databases made above, so they have to exist first.
  adb->dinoDatabase = dinoDb;
  adb->allItemDatabase = itemDb;
  for (const AchievementDataSO& d : achievements) adb->achievementDatas.emplace_back(&d);
  ach->AddComponent<AchievementManager>();
  // One frame runs here so that first-frame work is not counted in the loop.
  world.Step(0.02f);

  const DinoDataSO* killed = &species[0];
  for (auto _ : state) Expedition::AddKilledDino(killed);
  state.counters["taken_quests"] = static_cast<double>(QuestManager::instance->activeQuests.size());
  state.counters["active_achievements"] =
      static_cast<double>(AchievementManager::instance->activeAchievementStatus.size());
}
BENCHMARK(KillThroughTheHubs)->Args({200, 100});

}  // namespace

BENCHMARK_MAIN();
