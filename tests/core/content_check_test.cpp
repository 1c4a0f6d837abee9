// The shipped content: every data asset, string table, template and scene
// loads, and the first content covers what the game needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/data/AchievementDataSO.h"
#include "core/data/DinoDataSO.h"
#include "core/data/DinoPoopItemSO.h"
#include "core/data/EggDataSO.h"
#include "core/data/FeedDataSO.h"
#include "core/data/NPCDataSO.h"
#include "core/data/NPCVillagerNameDatabase.h"
#include "core/data/QuestDataSO.h"
#include "core/data/ScenePortalSO.h"
#include "core/data/ShopDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/data/SkinKinds.h"
#include "core/data/ToolLevelTables.h"
#include "core/databases/AllItemDatabase.h"
#include "core/databases/AllSkinDatabase.h"
#include "core/databases/DinoDatabase.h"
#include "core/notifications/NotificationManager.h"
#include "core/settings/LocalizedLabel.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "player/ObjectTakerController.h"
#include "ranch/PlayerDinoManager.h"

using namespace eng;

namespace {

struct ShippedContent : ::testing::Test {
  World world;
  LogCapture log;
  std::filesystem::path dir;
  void SetUp() override {
    RegisterAllTypes();
    dir = std::filesystem::temp_directory_path() / ("dino_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    world.Service<SaveStore>().Open(dir / "save.db");
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
    ASSERT_TRUE(LoadGameData(world)) << (log.lines().empty() ? "" : log.lines().back().text);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  AssetDatabase& db() { return world.Service<AssetDatabase>(); }
};

TEST_F(ShippedContent, LoadsWithBothLocalesComplete) {
  EXPECT_EQ(world.Service<Localization>().MissingEntries(), std::vector<std::string>{});
  for (const char* locale : {"id", "en"}) EXPECT_TRUE(world.Service<Localization>().HasLocale(locale)) << locale;
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(ShippedContent, SpeciesCoverHabitatsDietsTemperamentsEvolutionAndABoss) {
  auto species = db().All<DinoDataSO>();
  EXPECT_GE(species.size(), 8u);
  std::set<int> diets, temperaments, habitats;
  int evolving = 0, bosses = 0;
  for (const DinoDataSO* d : species) {
    SCOPED_TRACE(d->id);
    diets.insert(static_cast<int>(d->dinoFeedType));
    temperaments.insert(static_cast<int>(d->type));
    habitats.insert(static_cast<int>(d->habitat));
    if (d->evolutionDino) ++evolving;
    if (d->rarity == ITEM_RARITY::SPECIAL && d->nonButchable) ++bosses;
    // Every model names a template whose model file exists.
    ASSERT_FALSE(d->dinoModel.empty());
    const Json& tmpl = Templates::Get(d->dinoModel.key);
    std::string key = tmpl["components"][0]["model"].get<std::string>();
    EXPECT_TRUE(std::filesystem::exists(Content::Path("models/" + key + ".json"))) << key;
  }
  EXPECT_EQ(diets.size(), 2u);
  EXPECT_EQ(temperaments.size(), 3u);
  EXPECT_EQ(habitats.size(), 2u);
  EXPECT_GE(evolving, 2);
  EXPECT_GE(bosses, 1);
}

TEST_F(ShippedContent, ItemsSkinsShopAndDestinationsCoverEveryKind) {
  std::set<int> feedDiets;
  for (const FeedDataSO* f : db().All<FeedDataSO>()) feedDiets.insert(static_cast<int>(f->dinoFeedType));
  EXPECT_EQ(feedDiets.size(), 2u);
  ASSERT_FALSE(db().All<EggDataSO>().empty());
  for (const EggDataSO* e : db().All<EggDataSO>()) EXPECT_FALSE(e->hatchChances.empty()) << e->id;
  EXPECT_FALSE(db().All<DinoPoopItemSO>().empty());
  EXPECT_NE(db().Find<ItemData>("stone"), nullptr);
  EXPECT_NE(db().Find<ItemData>("quest_letter"), nullptr);

  EXPECT_FALSE(db().All<SkinDataSO_Lasso>().empty());
  EXPECT_FALSE(db().All<SkinDataSO_Slingshot>().empty());
  EXPECT_FALSE(db().All<SkinDataSO_Kandang>().empty());
  EXPECT_FALSE(db().All<SkinDataSO_Shelter>().empty());
  EXPECT_FALSE(db().All<SkinDataSO_FarmProduction>().empty());
  EXPECT_FALSE(db().All<SkinDataSO_EggIncubator>().empty());
  EXPECT_FALSE(db().All<LassoDataSO>().empty());
  EXPECT_FALSE(db().All<SlingshotDataSO>().empty());

  const ShopDataSO* shop = db().Find<ShopDataSO>("shop_main");
  ASSERT_NE(shop, nullptr);
  bool currency = false, dino = false, item = false, skin = false, gacha = false, ad = false;
  for (const auto& e : shop->shopItems) {
    currency |= dynamic_cast<const ShopItemDataSO_Currency*>(e.get()) != nullptr;
    dino |= dynamic_cast<const ShopItemDataSO_Dino*>(e.get()) != nullptr;
    item |= dynamic_cast<const ShopItemDataSO_Item*>(e.get()) != nullptr && !e->isGachaItem;
    skin |= dynamic_cast<const ShopItemDataSO_Skin*>(e.get()) != nullptr;
    gacha |= e->isGachaItem;
    ad |= e->isRewadedAdsItem;
  }
  EXPECT_TRUE(currency && dino && item && skin && gacha && ad);
  // Farm and pen slots are entries too, unlocked in the world (no shop may
  // list them: the load refuses that).
  EXPECT_FALSE(db().All<ShopItemDataSO_FarmSlot>().empty());
  EXPECT_FALSE(db().All<ShopItemDataSO_ShelterSlot>().empty());

  std::set<std::string> scenes;
  for (const ScenePortalSO* p : db().All<ScenePortalSO>()) scenes.insert(p->sceneName);
  EXPECT_TRUE(scenes.count("Parvo Scene"));
  EXPECT_GE(scenes.size(), 3u);
  EXPECT_GE(db().All<NPCDataSO>().size(), 1u);
  EXPECT_FALSE(db().All<NPCVillagerNameDatabase>().empty());
}

TEST_F(ShippedContent, EverySceneBuildsAndTheLaunchDatabasesListEveryAsset) {
  for (const std::string& name : SceneManager::SceneNames()) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(SceneManager::Get().LoadSceneNow(name));
  }
  SceneManager::Get().LoadSceneNow("Launch");
  // Saved records are re-linked through these lists: nothing may be missing.
  std::set<const void*> items, skins, dinos;
  for (const auto& i : AllItemDatabase::instance->allItemData) items.insert(i.get());
  for (const auto& s : AllSkinDatabase::instance->allItemData) skins.insert(s.get());
  for (const auto& d : DinoDatabase::instance->allDinoData) dinos.insert(d.get());
  for (const ItemData* i : db().All<ItemData>()) EXPECT_TRUE(items.count(i)) << i->id;
  for (const SkinDataSO* s : db().All<SkinDataSO>()) EXPECT_TRUE(skins.count(s)) << s->id;
  for (const DinoDataSO* d : db().All<DinoDataSO>()) EXPECT_TRUE(dinos.count(d)) << d->id;
}

TEST_F(ShippedContent, QuestsAndAchievementsCoverEveryKindAndTheStoryStepsExist) {
  std::set<int> types, todos, goals;
  for (const QuestDataSO* q : db().All<QuestDataSO>()) {
    types.insert(static_cast<int>(q->questType));
    todos.insert(static_cast<int>(q->questTodo));
  }
  EXPECT_EQ(types.size(), 4u);
  EXPECT_EQ(todos.size(), 8u);
  int chained = 0;
  for (const AchievementDataSO* a : db().All<AchievementDataSO>()) {
    goals.insert(static_cast<int>(a->achievementToDo));
    if (!a->requirements.empty()) ++chained;
  }
  EXPECT_EQ(goals.size(), 14u);
  EXPECT_GE(chained, 2);
  // The story steps that pens, farms, the shop, feeding, butchering, the
  // blacksmith and the dung shovel complete or ask about.
  for (const char* id :
       {"misi5AddDeinobiToShelter", "misi6KasihMakanDino", "misi6BLearnHandFeeding", "misi7BuyStegoniDino",
        "misi8BuyFarmField", "misi9SetDinoToWorkFarmField", "misi9BFeedWorkerDino", "misi9CBuyStegoniDinoAgain",
        "misi10AddDeinobiToShelter", "misi11ButchDino", "misi12ClaimProduction", "misi13ClaimFarmProduction",
        "misi14ShovelDinoPoop", "misi16ToCompletedWhenSlingshotRepaired"}) {
    const QuestDataSO* q = db().Find<QuestDataSO>(id);
    ASSERT_NE(q, nullptr) << id;
    EXPECT_EQ(q->questType, QUEST_TYPE::STORY_MAIN_QUEST) << id;
    EXPECT_FALSE(q->questRequirement.empty()) << id;
  }
}

// The texts the player reads that scenes and templates must author: each
// one set, with a text in every game locale (an empty one falls back to the
// code's English in every language).
std::vector<std::pair<std::string, LocalizedString>> AuthoredTexts(World& w) {
  std::vector<std::pair<std::string, LocalizedString>> out;
  for (auto* m : w.FindObjectsOfType<NotificationManager>(true)) {
    out.push_back({"NotificationManager.warningCompleteMission", m->warningCompleteMission});
    out.push_back({"NotificationManager.warningFeatureLocked", m->warningFeatureLocked});
  }
  for (auto* h : w.FindObjectsOfType<ObjectTakerController>(true))
    out.push_back({"ObjectTakerController.messagePlayerFullToEat", h->messagePlayerFullToEat});
  for (auto* r : w.FindObjectsOfType<PlayerDinoManager>(true)) {
    out.push_back({"PlayerDinoManager.messageDietTypeWrong", r->messageDietTypeWrong});
    out.push_back({"PlayerDinoManager.messageFullHunger", r->messageFullHunger});
    out.push_back({"PlayerDinoManager.dietVegetarian", r->dietVegetarian});
    out.push_back({"PlayerDinoManager.dietCarnivor", r->dietCarnivor});
  }
  for (auto* l : w.FindObjectsOfType<LocalizedLabel>(true)) out.push_back({"LocalizedLabel.text", l->text});
  return out;
}

TEST_F(ShippedContent, EveryAuthoredTextOfTheScenesAndTheirTemplatesIsSetInBothLocales) {
  Localization& loc = world.Service<Localization>();
  std::set<std::string> kinds;
  for (const std::string& name : SceneManager::SceneNames()) {
    SceneManager::Get().LoadSceneNow(name);
    for (const auto& [field, text] : AuthoredTexts(world)) {
      SCOPED_TRACE(name + ": " + field);
      kinds.insert(field);
      ASSERT_FALSE(text.IsEmpty());
      for (const char* locale : {"id", "en"}) {
        std::string shown;
        EXPECT_TRUE(loc.TryGet(locale, text.table, text.key, shown) && !shown.empty())
            << locale << " " << text.ToString();
      }
    }
  }
  // Every kind was met in some scene (the player template comes with the playable scenes).
  EXPECT_EQ(kinds.size(), 8u);
}

}  // namespace
