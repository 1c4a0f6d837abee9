/*
 * Boots the whole game on a given data folder, runs it until the ranch scene is up, and gives
 * tests direct access to the managers and records they change. A test gets a folder from
 * FreshSaveDir, alters state through one Home, lets it go out of scope, then builds another Home
 * on the same folder to see what was stored.
 */
#pragma once
// The game on its own content at the ranch, for the save tests: a fresh data
// folder per case, and the records a claim or a quit touches.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/save/SaveManager.h"
#include "economy/CurrencyManager.h"
#include "engine/runtime/AppPaths.h"
#include "player/InventoryManager.h"
#include "player/WorldPickups.h"
#include "quests/AchievementManager.h"
#include "quests/QuestManager.h"
#include "ranch/EggIncubator.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/scenario/OneRoad.h"

namespace save_test {

using namespace eng;

// The process id keeps parallel test runs apart. A second call with the same name in one process
// wipes the first folder, and a forked child would get a different path, so it must be handed its
// parent's.
inline std::filesystem::path FreshSaveDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("dino_save_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

template <class T>
const T* AssetOf(const char* id) {
  return AssetDatabase::Get().Find<T>(id);
}

// The game at the ranch, its pens, farms and incubators rebuilt.
struct Home {
  one_road::Game game;
  explicit Home(const std::filesystem::path& dir) : game(dir) {
    AppPaths::SetDataDir(dir);  // the login-reward prototype's file
    game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10);
    // Pens and farms rebuild about a second after the load, so records are read only once these
    // frames have passed.
    game.Run(2.0f);
  }
  SaveManager& save() { return *SaveManager::Instance.get(); }
  CurrencyManager& wallet() { return *CurrencyManager::instance.get(); }
  int Berries() { return InventoryManager::Instance->GetItemAmount(AssetOf<ItemData>("berries")); }
  ShelterRecord& Pen() {
    return *ShelterEntityManager::instance->GetShelterStatus(AssetOf<ShopItemDataSO_ShelterSlot>("shop_pen_1"));
  }
  FarmRecord& Farm() {
    return *FarmEntityManager::instance->GetFarmStatus(AssetOf<ShopItemDataSO_FarmSlot>("shop_farm_1"));
  }
  QuestStatus& Quest() { return *QuestManager::instance->GetQuestStatus(AssetOf<QuestDataSO>("misi6KasihMakanDino")); }
  AchievementStatus& Achievement() {
    return *AchievementManager::instance->GetAchievementStatus(AssetOf<AchievementDataSO>("ach_kill10"));
  }
  // Null while no incubator exists, so callers check it before reading eggID; with several, the
  // first one counts.
  EggIncubatorStatus* Incubator() {
    auto& all = EggIncubatorDatabase::Instance->eggIncubatorDatabase;
    return all.empty() ? nullptr : &all.front();
  }
  PickableBoneBattlePassPoin* Bone() { return game.world.FindObjectOfType<PickableBoneBattlePassPoin>(); }
  std::vector<bool> BoneFlags() { return save().LoadBonesObject(SceneHandlerManager::kHomeSceneName); }
};

}  // namespace save_test
