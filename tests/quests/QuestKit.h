/*
 * Builds a small game world for one test: Assets holds the definitions, FreshSaveFile picks the
 * store file, and Game puts databases and managers into a World and runs the first frame.
 * Definitions must be added to Assets before Game is built, since its constructor fills the quest
 * and achievement databases once. Those databases point at the definitions, so the Assets must
 * outlive the Game. Building a second Game on the same file after the first is gone plays a
 * restart.
 */
#pragma once
// A small set-up for the quest and achievement tests: test-owned
// definitions, the persistent managers around a real save manager and store
// file, and a panel hub that records what it was asked to close.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/databases/AllItemDatabase.h"
#include "core/databases/DinoDatabase.h"
#include "core/save/SaveManager.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/time/TimeManager.h"
#include "economy/CurrencyManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerProgressionManager.h"
#include "quests/AchievementDatabase.h"
#include "quests/AchievementManager.h"
#include "quests/QuestDatabase.h"
#include "quests/QuestManager.h"
#include "ui/GeneralCanvasManager.h"

namespace quest_test {

using namespace eng;

// Exact in binary, so waits end on predictable frames.
constexpr float kDt = 0.0625f;

// Keeps the requests in call order, repeats included, and does not pass them on to the base class,
// so a test sees what was asked for without any panel being closed.
class ClosingCanvas : public GeneralCanvasManager {
 public:
  std::vector<PANEL_TO_CLOSE> closed;
  void ClosePanel(PANEL_TO_CLOSE panel) override { closed.push_back(panel); }
};

inline RewardData Gold(int amount) {
  RewardData r;
  r.rewardType = REWARD_TYPE::CURRENCY;
  r.currencyReward = {CURRENCY_TYPE::GOLD, amount};
  return r;
}

// Definitions live as long as the test; deques keep their addresses.
struct Assets {
  DinoDataSO raptor, trike;
  ItemData berries, stone;
  NPCDataSO farmer;
  ScenePortalSO forest, lake;
  std::deque<QuestDataSO> quests;
  std::deque<AchievementDataSO> achievements;

  Assets() {
    raptor.id = raptor.dinoID = "raptor";
    trike.id = trike.dinoID = "trike";
    berries.id = berries.itemID = "berries";
    stone.id = stone.itemID = "stone";
    farmer.id = "farmer";
    forest.id = "forest";
    lake.id = "lake";
  }

  // The returned reference stays valid while more quests are added, so a test can go on editing
  // the quest until it builds the Game. Prerequisites are kept as pointers, usually to quests made
  // earlier by this same method; copying the Assets would leave the copy's links aimed at the
  // original.
  QuestDataSO& Quest(const std::string& id, QUEST_TODO todo, int amount = 0,
                     std::vector<const QuestDataSO*> prereqs = {}) {
    QuestDataSO& q = quests.emplace_back();
    q.id = q.questID = id;
    q.questTodo = todo;
    q.amount = amount;
    q.questReward = Gold(100);
    for (const QuestDataSO* r : prereqs) q.questRequirement.emplace_back(r);
    return q;
  }

  // Works like Quest, with a smaller reward of 10 gold, so a test that counts gold can tell the
  // two apart.
  AchievementDataSO& Achievement(const std::string& id, ACHIEVEMENT_TODO todo, int amount,
                                 std::vector<const AchievementDataSO*> prereqs = {}) {
    AchievementDataSO& a = achievements.emplace_back();
    a.id = a.achievementID = id;
    a.achievementToDo = todo;
    a.amount = amount;
    a.reward = Gold(10);
    for (const AchievementDataSO* r : prereqs) a.requirements.emplace_back(r);
    return a;
  }
};

// The process id keeps parallel test runs apart and the counter keeps calls within one process
// apart. An old directory of the same name, left by an earlier process that had the same id, is
// emptied first. The store file itself is not created here, only its path is returned; a restart
// test must keep that path and not call this twice.
inline std::filesystem::path FreshSaveFile() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("dino_quest_test_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir / "save.db";
}

// One run of the game against a save file; every quest of the assets is a
// story quest of the database, every achievement one of its list.
struct Game {
  // The pointers below lead to components living in this world, so they are good only as long as
  // this Game.
  World world;
  SaveManager* save = nullptr;
  CurrencyManager* wallet = nullptr;
  InventoryManager* bag = nullptr;
  PlayerProgressionManager* progress = nullptr;
  PlayerDataManager* data = nullptr;
  SceneHandlerManager* scenes = nullptr;
  TimeManager* time = nullptr;
  ClosingCanvas* canvas = nullptr;
  QuestManager* quests = nullptr;
  AchievementManager* achievements = nullptr;

  // enginesBeforeSave: the quest and achievement managers come first in the
  // scene, so their first frame runs before the save manager's load.
  Game(const Assets& a, const std::filesystem::path& file, bool enginesBeforeSave = false) {
    // The store is opened before any manager exists, so the first frame already finds the saved
    // data.
    world.Service<SaveStore>().Open(file);
    // The databases come first in either order of the managers, because MakeEngines reads their
    // static instances.
    GameObject* databases = world.CreateGameObject("databases");
    auto* dinos = databases->AddComponent<DinoDatabase>();
    dinos->allDinoData = {&a.raptor, &a.trike};
    auto* items = databases->AddComponent<AllItemDatabase>();
    items->allItemData = {&a.berries, &a.stone};
    if (enginesBeforeSave) MakeEngines(a);

    GameObject* managers = world.CreateGameObject("managers");
    save = managers->AddComponent<SaveManager>();
    bag = managers->AddComponent<InventoryManager>();
    wallet = managers->AddComponent<CurrencyManager>();
    progress = managers->AddComponent<PlayerProgressionManager>();
    data = managers->AddComponent<PlayerDataManager>();
    scenes = managers->AddComponent<SceneHandlerManager>();
    time = managers->AddComponent<TimeManager>();
    canvas = managers->AddComponent<ClosingCanvas>();
    if (!enginesBeforeSave) MakeEngines(a);
    world.Step(kDt);
  }

  // Each database is filled before its manager is added beside it, so the manager never meets an
  // empty list. The entries point into the Assets and are not copies.
  void MakeEngines(const Assets& a) {
    GameObject* q = world.CreateGameObject("quests");
    auto* qdb = q->AddComponent<QuestDatabase>();
    for (const QuestDataSO& d : a.quests) qdb->storyQuest.emplace_back(&d);
    quests = q->AddComponent<QuestManager>();

    GameObject* ach = world.CreateGameObject("achievements");
    auto* adb = ach->AddComponent<AchievementDatabase>();
    adb->dinoDatabase = DinoDatabase::instance.get();
    adb->allItemDatabase = AllItemDatabase::instance.get();
    for (const AchievementDataSO& d : a.achievements) adb->achievementDatas.emplace_back(&d);
    achievements = ach->AddComponent<AchievementManager>();
  }

  SaveStore& store() { return world.Service<SaveStore>(); }
  void Step(int frames = 1) { world.RunFrames(frames, kDt); }
  // Rounds to the nearest whole frame: 1 second is 16 frames, and 0.1 second is 1.6 frames, so 2.
  void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  QuestStatus* Of(const QuestDataSO& q) { return quests->GetQuestStatus(&q); }
  AchievementStatus* Of(const AchievementDataSO& a) { return achievements->GetAchievementStatus(&a); }
  // Compares the address of the definition, not its id, so the argument must be the very object
  // held in the Assets.
  bool IsActive(const AchievementDataSO& a) {
    for (AchievementStatus* s : achievements->activeAchievementStatus)
      if (s->achievementData.get() == &a) return true;
    return false;
  }
};

}  // namespace quest_test
