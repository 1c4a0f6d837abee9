#pragma once
// A small playable set-up for the player's tests: test-owned assets, the
// persistent managers with a real save manager and store file, the hub
// stand-ins, and a player object with its parts.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/data/EggDataSO.h"
#include "core/data/FeedDataSO.h"
#include "core/data/SkinKinds.h"
#include "core/data/ToolLevelTables.h"
#include "core/databases/AllItemDatabase.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/SaveManager.h"
#include "core/settings/SfxManager.h"
#include "creatures/HealthClass.h"
#include "economy/CurrencyManager.h"
#include "engine/audio/SfxTrack.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SaveStore.h"
#include "player/InventoryManager.h"
#include "player/ObjectTakerController.h"
#include "player/PlayerAttackStatus.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerEnergyManager.h"
#include "player/PlayerHungerManager.h"
#include "player/PlayerInteraction.h"
#include "player/PlayerManager.h"
#include "player/PlayerProgressionManager.h"
#include "player/PlayerTool.h"
#include "tests/economy/HubRecorder.h"

namespace player_test {

using namespace eng;

// Exact in binary, so waits end on predictable frames.
constexpr float kDt = 0.0625f;

// The game's data for these tests; lives as long as the test.
struct Assets {
  // Held by value, while the databases and managers are handed plain pointers to these members, so
  // the addresses must hold for as long as a Game uses them.
  FeedDataSO apple, meat;
  ItemData stone;
  EggDataSO egg;
  SkinDataSO_Lasso lassoRope, lassoGold;
  SkinDataSO_Slingshot slingWood;
  SkinDataSO_Kandang kandangRed;
  SkinDataSO_Shelter penWood;
  SkinDataSO_FarmProduction farmCorn;
  LassoDataSO lassoTable;
  SlingshotDataSO slingTable;
  QuestDataSO repairQuest;

  Assets() {
    apple.id = "apple";
    // The feed powers are odd so that the halved heal falls on .5 and shows its rounding to even:
    // 5 gives 2.5 and heals 2, while 7 gives 3.5 and heals 4.
    apple.feedPower = 5;
    meat.id = "meat";
    meat.feedPower = 7;
    // A plain item that is not food, for the case where eating must be refused.
    stone.id = "stone";
    egg.id = "egg";
    lassoRope.id = "lasso_rope";
    lassoGold.id = "lasso_gold";
    slingWood.id = "sling_wood";
    kandangRed.id = "kandang_red";
    penWood.id = "pen_wood";
    farmCorn.id = "farm_corn";
    // Each table has one cost fewer than it has stat rows: two rows and one cost here, three rows
    // and two costs for the slingshot.
    lassoTable.levelUpCost = {{CURRENCY_TYPE::GOLD, 100}};
    lassoTable.statEachLevel = {{0.3f, 20}, {0.4f, 30}};
    slingTable.levelUpCost = {{CURRENCY_TYPE::GOLD, 100}, {CURRENCY_TYPE::GOLD, 200}};
    slingTable.statsEachLevel = {{5, 100}, {8, 120}, {11, 150}};
    repairQuest.id = "misi16";
    // Content loading copies each asset id into the id records are saved by.
    for (ItemData* i :
         {static_cast<ItemData*>(&apple), static_cast<ItemData*>(&meat), &stone, static_cast<ItemData*>(&egg)})
      i->itemID = i->id;
    // The casts bring the different skin types to one pointer type, which the braced list needs. A
    // new skin has to be added here and in skins(), or it gets no skinID or stays out of the
    // database.
    for (SkinDataSO* sk : {static_cast<SkinDataSO*>(&lassoRope), static_cast<SkinDataSO*>(&lassoGold),
                           static_cast<SkinDataSO*>(&slingWood), static_cast<SkinDataSO*>(&kandangRed),
                           static_cast<SkinDataSO*>(&penWood), static_cast<SkinDataSO*>(&farmCorn)})
      sk->skinID = sk->id;
  }
  std::vector<const ItemData*> items() const { return {&apple, &meat, &stone, &egg}; }
  std::vector<const SkinDataSO*> skins() const {
    return {&lassoRope, &lassoGold, &slingWood, &kandangRed, &penWood, &farmCorn};
  }
};

// Gives each call its own directory, named from the process id and a counter that starts at 1, so
// parallel test processes and several tests in one process never share a save. Only the directory
// is made here, not the file.
inline std::filesystem::path FreshSaveFile() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("dino_player_test_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  // Process ids are reused, so a directory left by an earlier run could have the same name; its
  // old save must not be loaded.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir / "save.db";
}

// One run of the game against a save file.
struct Game {
  World world;
  CallLog log;
  // The world owns the components; these pointers are shortcuts for the tests and are valid only
  // while the Game lives.
  SaveManager* save = nullptr;
  CurrencyManager* wallet = nullptr;
  PlayerDataManager* data = nullptr;
  PlayerEnergyManager* energy = nullptr;
  PlayerHungerManager* hunger = nullptr;
  PlayerProgressionManager* progress = nullptr;
  InventoryManager* bag = nullptr;
  NotificationManager* toasts = nullptr;
  RecordingEngines* engines = nullptr;
  // This and the pointers below it stay null when the game is built without a player.
  GameObject* player = nullptr;
  PlayerManager* pm = nullptr;
  HealthClass* health = nullptr;
  ObjectTakerController* hand = nullptr;
  PlayerTool* tool = nullptr;
  FirstPersonController* fpc = nullptr;

  // `beforeFirstFrame` adds managers the save manager must find at its load.
  Game(const Assets& a, const std::filesystem::path& file, bool withPlayer = true,
       const std::function<void(World&)>& beforeFirstFrame = {}) {
    // The store is opened before any manager exists and well before the first frame, so that the
    // load finds its file.
    world.Service<SaveStore>().Open(file);
    GameObject* databases = world.CreateGameObject("databases");
    auto* items = databases->AddComponent<AllItemDatabase>();
    for (const ItemData* i : a.items()) items->allItemData.emplace_back(i);
    auto* skins = databases->AddComponent<AllSkinDatabase>();
    for (const SkinDataSO* s : a.skins()) skins->allItemData.emplace_back(s);

    GameObject* managers = world.CreateGameObject("managers");
    bag = managers->AddComponent<InventoryManager>();
    data = managers->AddComponent<PlayerDataManager>();
    data->lassoData = &a.lassoTable;
    data->slingshotData = &a.slingTable;
    data->misi16ToCompletedWhenSlingshotRepaired = &a.repairQuest;
    wallet = managers->AddComponent<CurrencyManager>();
    progress = managers->AddComponent<PlayerProgressionManager>();
    hunger = managers->AddComponent<PlayerHungerManager>();
    // Small round numbers keep the sums easy to follow: a hunger of 2 plus an apple of 5 gives 7
    // out of 10.
    hunger->maxHunger = 10;
    hunger->currentHunger = 10;
    energy = managers->AddComponent<PlayerEnergyManager>();
    toasts = managers->AddComponent<NotificationManager>();
    auto* sfx = managers->AddComponent<SfxManager>();
    // 800 zero samples, so the clip is silent but still counts in SoundsPlayed().
    sfx->playerEatSfx = std::make_shared<AudioClip>("player_eat", 8000, 1, std::vector<std::int16_t>(800));
    managers->AddComponent<RecordingCanvas>()->log = &log;
    managers->AddComponent<RecordingVfx>()->log = &log;
    engines = managers->AddComponent<RecordingEngines>();
    engines->log = &log;
    save = managers->AddComponent<SaveManager>();

    if (withPlayer) MakePlayer();
    // Runs after the player is made and before the first frame, so the hook can find the player,
    // and whatever it adds is there when the save is loaded.
    if (beforeFirstFrame) beforeFirstFrame(world);
    world.Step(kDt);
  }

  void MakePlayer() {
    player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({2, 0, 3});
    fpc = player->AddComponent<FirstPersonController>();
    health = player->AddComponent<HealthClass>();
    // Full health at the start; tests that need room to heal lower currentHealth themselves.
    health->SetHealth(100);
    player->AddComponent<PlayerAttackStatus>();
    player->AddComponent<PlayerInteraction>();
    hand = player->AddComponent<ObjectTakerController>();
    tool = player->AddComponent<PlayerTool>();
    pm = player->AddComponent<PlayerManager>();
    // The template binds the death to the manager; so does this set-up.
    health->OnDie.AddListener([this] { pm->PlayerDie(); });
  }

  SaveStore& store() { return world.Service<SaveStore>(); }
  void Step(int frames = 1) { world.RunFrames(frames, kDt); }
  // Rounds to the nearest whole frame: 1.1 s is 17.6 frames, so 18 are run, or 1.125 s. Less than
  // half a frame runs none.
  void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  // Counts whatever was played on this world's null audio device, not just eating, so a test that
  // expects one sound must cause no others.
  int SoundsPlayed() { return static_cast<int>(SfxTrack::Of(world).nullDevice()->played().size()); }
};

}  // namespace player_test
