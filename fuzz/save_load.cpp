// The save as the game loads it: a save file holding any values under the
// game's keys, read at launch by the save manager and its owners, then the
// home scene as the game goes there on its own: the pens, farms and
// incubators rebuilt in the scene, their production ticking, the HUD drawn
// from the loaded values, and a save-all. A damaged value must end as a
// warning and a fallback, never a crash, an escaped exception, or a game
// that never reaches home.
//
// An input is a run of cells, each: key index (1 byte), column (1 byte: low
// 3 bits the SQLite column, bit 7 "tag it as another key's type"), length
// (2 bytes, little-endian), the value's bytes.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

#include "core/CoreStartup.h"
#include "core/databases/AllItemDatabase.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/databases/DinoDatabase.h"
#include "core/save/RawStoredValue.h"
#include "core/save/SaveKeys.h"
#include "core/save/SaveManager.h"
#include "core/save/SavedRecords.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/time/TimeManager.h"
#include "engine/runtime/AppPaths.h"
#include "engine/runtime/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "player/InventoryManager.h"
#include "ranch/EggIncubator.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"

namespace fs = std::filesystem;
using namespace SaveKeys;

namespace {

const fs::path kGameContent = DINO_FUZZ_CONTENT_DIR;

struct KeyKind {
  std::string key;
  std::string type;
};

template <class T>
KeyKind Kind(std::string key) {
  return {std::move(key), eng::StoreCodec<T>::TypeName()};
}

const std::vector<KeyKind>& Keys() {
  using std::vector;
  static const vector<KeyKind> keys = {
      Kind<vector<ItemDataStatus>>(kInventory),
      Kind<vector<DinoStatus>>(kPlayerDinos),
      Kind<vector<DinoDexStatus>>(kDinoDex),
      Kind<std::string>(kPlayerName),
      Kind<int>(kLassoLevel),
      Kind<int>(kSlingshotLevel),
      Kind<int>(kLassoCurrHealth),
      Kind<int>(kSlingshotCurrHealth),
      Kind<int>(kLassoMaxHealth),
      Kind<int>(kSlingshotMaxHealth),
      Kind<vector<SkinOwned>>(kSkins),
      Kind<int>(kGold),
      Kind<int>(kDiamond),
      Kind<int>(kPlayerPoin),
      Kind<int>(kBattlePassPoin),
      Kind<int>(kAllDinoKilled),
      Kind<int>(kAllDinoCaptured),
      Kind<vector<ExpeditionDinoBeaten>>(kSpecificDinoBeaten),
      Kind<int>(kPlayerLevel),
      Kind<int>(kCurrentExp),
      Kind<int>(kMaxExp),
      Kind<float>(kCurrentHunger),
      Kind<float>(kMaxHunger),
      Kind<int>(kCurrentEnergy),
      Kind<int>(kMaxEnergy),
      Kind<vector<BattlePassClaim>>(kBattlePassClaim),
      Kind<vector<QuestStatus>>(kAllQuest),
      Kind<vector<QuestStatus>>(kActiveQuest),
      Kind<vector<FarmStatus>>(kFarms),
      Kind<vector<ShelterStatus>>(kShelters),
      Kind<int>(kDinoBuyTotal),
      Kind<int>(kEarnGoldTotal),
      Kind<int>(kEarnDiamondTotal),
      Kind<int>(kButchDinoTotal),
      Kind<int>(kAchievementAllDinoKilled),
      Kind<int>(kAchievementAllDinoCaptured),
      Kind<vector<DinoAchievementStatus>>(kDinoAchievementStatus),
      Kind<vector<ItemAchievementStatus>>(kItemAchievementStatus),
      Kind<vector<AchievementStatus>>(kAllAchievementStatus),
      Kind<vector<AchievementStatus>>(kActiveAchievementStatus),
      Kind<vector<RedeemCodeStatus>>(kRedeemCodes),
      Kind<std::string>(kLocale),
      Kind<float>(kCameraSensitivity),
      Kind<int>(kQuality),
      Kind<vector<bool>>(std::string(kBonesPrefix) + "Parvo Scene"),
      Kind<vector<InteractableToSave>>(std::string(kGameObjectsPrefix) + "ranch"),
      Kind<vector<EggIncubatorStatus>>(kEggIncubators),
  };
  return keys;
}

std::vector<std::pair<std::string, eng::StoredValue>> Cells(const std::uint8_t* data, std::size_t size) {
  std::vector<std::pair<std::string, eng::StoredValue>> out;
  std::size_t i = 0;
  while (i + 4 <= size) {
    const KeyKind& kind = Keys()[data[i] % Keys().size()];
    const std::uint8_t column = data[i + 1];
    std::size_t n = data[i + 2] | (static_cast<std::size_t>(data[i + 3]) << 8);
    i += 4;
    n = std::min(n, size - i);
    eng::StoredValue v;
    v.type = (column & 0x80) ? Keys()[(data[i - 4] + 1u) % Keys().size()].type : kind.type;
    v.column = static_cast<eng::StoredValue::Column>((column & 7) % 5);
    std::memcpy(&v.integer, data + i, std::min<std::size_t>(n, sizeof v.integer));
    std::memcpy(&v.real, data + i, std::min<std::size_t>(n, sizeof v.real));
    v.bytes.assign(reinterpret_cast<const char*>(data + i), n);
    if (v.column != eng::StoredValue::Column::Text && v.column != eng::StoredValue::Column::Blob) v.bytes.clear();
    out.emplace_back(kind.key, std::move(v));
    i += n;
  }
  return out;
}

void Put(eng::SaveStore& store, const std::string& key, eng::StoredValue v) {
  store.Save(key, RawStoredValue{std::move(v)});
}

constexpr float kDt = 0.25f;

bool AtHome() { return eng::SceneManager::Get().activeSceneName() == SceneHandlerManager::kHomeSceneName; }

// Travels through the game's loading screen; false when the scene never came.
bool TravelTo(eng::World& world, const char* portalId) {
  const auto* portal = eng::AssetDatabase::Get().Find<ScenePortalSO>(portalId);
  SceneHandlerManager* travel = SceneHandlerManager::Instance.get();
  if (!portal || !travel) return false;
  travel->SetNextScene(portal);
  travel->ProcessToNextScene();
  for (int i = 0; i < 60; ++i) {
    if (eng::SceneManager::Get().activeSceneName() == portal->sceneName) return true;
    world.Step(kDt);
  }
  return false;
}

// What a game that has run a while holds: a pen and a farm bought, a dino
// in each, an incubator with an egg in it, an egg in the bag.
void PlayAWhile() {
  auto* pens = ShelterEntityManager::instance.get();
  auto* farms = FarmEntityManager::instance.get();
  auto* registry = PlayerDinoManager::instance.get();
  auto* species = DinoDatabase::instance.get();
  auto* incubators = EggIncubatorDatabase::Instance.get();
  auto* items = AllItemDatabase::instance.get();
  auto* skins = AllSkinDatabase::instance.get();
  auto* bag = InventoryManager::Instance.get();
  if (!pens || !farms || !registry || !species || !incubators || !items || !skins || !bag ||
      pens->shelterStatuses.empty() || farms->farmStatuses.empty() || species->allDinoData.empty())
    fuzz::Escaped("the game's ranch is not there to play");
  OwnedDinoPtr penDino, worker;
  registry->AddDino(species->allDinoData.front().get(), penDino);
  registry->AddDino(species->allDinoData.front().get(), worker);
  const ShopItemDataSO_ShelterSlot* pen = pens->shelterStatuses.front().shelterIndex.get();
  pens->UnlockShelter(pen);
  bool added = false;
  pens->AddDinoToShelter(pen, penDino, false, added);
  pens->shelterStatuses.front().amountProduced = 12.5f;
  const ShopItemDataSO_FarmSlot* farm = farms->farmStatuses.front().farmIndex.get();
  farms->UnlockFarm(farm, false);
  farms->SetWorkingDinoAtFarm(farm, worker);
  const EggDataSO* egg = nullptr;
  for (const auto& item : items->allItemData)
    if (!egg) egg = dynamic_cast<const EggDataSO*>(item.get());
  const SkinDataSO* incubator = nullptr;
  for (const auto& skin : skins->allItemData)
    if (!incubator && dynamic_cast<const SkinDataSO_EggIncubator*>(skin.get())) incubator = skin.get();
  if (!egg || !incubator || !added) fuzz::Escaped("the game's ranch can't be played");
  incubators->AddEggIncubator(incubator, {2, 0, 3});
  incubators->eggIncubatorDatabase.back().eggID = egg->id;
  incubators->eggIncubatorDatabase.back().incubationTimeLeft = 40;
  incubators->Save();
  bag->AddItem(egg, 1);
}

// Set while a game with no save is launched once before any input.
bool gNoSave = false;

[[noreturn]] void Stop(const char* what) {
  if (gNoSave)
    std::fputs("fuzz: a game with no save fails before any input; is this build older than its content?\n", stderr);
  fuzz::Escaped(what);
}

// One run of the game against the save file: the launch scene's load, the
// way home, a while at home, a save-all, and the end of the run.
void Launch(const fs::path& file, bool play = false) {
  eng::World world;
  if (!LoadGameData(world)) Stop("the game's own data does not load");
  world.Service<eng::SaveStore>().Open(file);
  eng::SceneManager::Get().LoadSceneNow("Launch");
  for (int i = 0; i < 60 && !AtHome(); ++i) world.Step(kDt);
  if (!AtHome()) Stop("the game never reached its home scene");
  // The pens' and farms' rebuild a second after arriving, some production
  // ticks, and the HUD on every change.
  for (int i = 0; i < 12; ++i) world.Step(kDt);
  if (play) {
    PlayAWhile();
    for (int i = 0; i < 8; ++i) world.Step(kDt);
  }
  if (SaveManager* save = SaveManager::Instance.get()) save->Save(false);
  for (int i = 0; i < 14; ++i) world.Step(kDt);
  // A trip out and back: leaving home writes the ranch, and coming back
  // credits the time away to the pens, farms and incubators.
  if (!TravelTo(world, "portal_hutan")) Stop("the game never reached the field");
  for (int i = 0; i < 8; ++i) world.Step(kDt);
  if (!TravelTo(world, "portal_home")) Stop("the game never came back home");
  for (int i = 0; i < 12; ++i) world.Step(kDt);
}

void MakeSeeds() {
  // What a fresh game saves, and what a game with a pen, a farm and an
  // incubator in use saves.
  fs::path file = fuzz::ScratchDir() / "seed.db";
  Launch(file, true);
  eng::SaveStore store(file);
  std::string all;
  for (size_t k = 0; k < Keys().size(); ++k) {
    const KeyKind& kind = Keys()[k];
    if (!store.KeyExists(kind.key)) continue;
    eng::StoreCodec<RawStoredValue>::expectedType = store.TypeOf(kind.key);
    eng::StoredValue v = store.Load<RawStoredValue>(kind.key).cell;
    std::string payload = v.bytes;
    if (v.column == eng::StoredValue::Column::Integer)
      payload.assign(reinterpret_cast<const char*>(&v.integer), sizeof v.integer);
    if (v.column == eng::StoredValue::Column::Real)
      payload.assign(reinterpret_cast<const char*>(&v.real), sizeof v.real);
    std::string cell;
    cell += static_cast<char>(k);
    cell += static_cast<char>(v.column);
    cell += static_cast<char>(payload.size() & 0xff);
    cell += static_cast<char>((payload.size() >> 8) & 0xff);
    cell += payload;
    fuzz::WriteSeed("key_" + std::to_string(k), cell);
    all += cell;
  }
  fuzz::WriteSeed("whole_save", all);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpGame();
  eng::Content::SetRoot(fuzz::FrozenContent(kGameContent));
  eng::AppPaths::SetDataDir(fuzz::ScratchDir() / "data");
  TimeManager::webTimeHost = "http://127.0.0.1:9";
  if (!fuzz::SeedDir().empty()) {
    MakeSeeds();
    std::exit(0);
  }
  // A game with no save must make the whole trip. When it can't (a build
  // older than the content it reads, whose scenes name components it lacks)
  // every input would stop on the trip, so the run stops here instead,
  // before any save is blamed for it.
  fuzz::MustNotThrow([] {
    gNoSave = true;
    Launch(fuzz::ScratchDir() / "no_save.db");
    gNoSave = false;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::MustNotThrow([&] {
    const fs::path dir = fuzz::ScratchDir() / "save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "save.db";
    {
      eng::SaveStore store(file);
      for (auto& [key, v] : Cells(data, size)) Put(store, key, std::move(v));
      store.Flush();
    }
    Launch(file);
  });
  return 0;
}
