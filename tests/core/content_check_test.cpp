// The shipped content: every data asset, string table, template and scene
// loads, and the first content covers what the game needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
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
#include "core/settings/LoadLocalize.h"
#include "core/settings/LocalizedLabel.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "player/ObjectTakerController.h"
#include "ranch/PlayerDinoManager.h"

using namespace eng;

namespace {

// Loads the whole shipped content into a fresh world for each test, with the save and preference
// stores in a temporary folder, so no test touches a player's data. The log capture is a member
// and therefore listens before SetUp starts loading, which lets tests judge the messages of the
// load itself.
struct ShippedContent : ::testing::Test {
  World world;
  LogCapture log;
  std::filesystem::path dir;
  void SetUp() override {
    RegisterAllTypes();
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests within one process share the name, one after another, and TearDown empties it between
    // them.
    dir = std::filesystem::temp_directory_path() / ("dino_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    world.Service<SaveStore>().Open(dir / "save.db");
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
    // A failed load is fatal here: the test body is skipped, TearDown still runs, and the last
    // captured log line is shown as the reason.
    ASSERT_TRUE(LoadGameData(world)) << (log.lines().empty() ? "" : log.lines().back().text);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  AssetDatabase& db() { return world.Service<AssetDatabase>(); }
};

TEST_F(ShippedContent, LoadsWithBothLocalesComplete) {
  // Compared with an empty list rather than tested for emptiness, so a failure prints the entries
  // that are missing.
  EXPECT_EQ(world.Service<Localization>().MissingEntries(), std::vector<std::string>{});
  for (const char* locale : {"id", "en"}) EXPECT_TRUE(world.Service<Localization>().HasLocale(locale)) << locale;
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// Collects the distinct enum values used by the species and compares their number. Diets,
// temperaments and habitats are exact counts, so a new kind in the data needs a new number here,
// while species, evolutions and bosses are lower bounds that leave room for more content.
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
    // Both conditions are needed to count as a boss: a special species that can be butchered does
    // not, nor does a protected one of another rarity.
    if (d->rarity == ITEM_RARITY::SPECIAL && d->nonButchable) ++bosses;
    // Every model names a template whose model file exists.
    ASSERT_FALSE(d->dinoModel.empty());
    const Json& tmpl = Templates::Get(d->dinoModel.key);
    // The model key is read from the first component, so a dino template must keep the component
    // that names its model at the front of its list.
    std::string key = tmpl["components"][0]["model"].get<std::string>();
    EXPECT_TRUE(std::filesystem::exists(Content::Path("models/" + key + ".json"))) << key;
  }
  EXPECT_EQ(diets.size(), 2u);
  EXPECT_EQ(temperaments.size(), 3u);
  EXPECT_EQ(habitats.size(), 2u);
  EXPECT_GE(evolving, 2);
  EXPECT_GE(bosses, 1);
}

// Asks for at least one asset of each kind the game uses, and looks into the main shop for one
// entry of each sort. The type checks go by the entry's class, the gacha and ad checks by its
// flags.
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
  // The flags gather over the whole list, and one entry may raise several: a dino entry that is
  // also an ad reward sets both dino and ad. An item entry that is a gacha roll raises gacha but
  // not item, so a plain item must be on sale as well.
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

  // Portals that lead to the same scene fall together in the set, so the bound below asks for
  // three different destinations and not just three portals.
  std::set<std::string> scenes;
  for (const ScenePortalSO* p : db().All<ScenePortalSO>()) scenes.insert(p->sceneName);
  EXPECT_TRUE(scenes.count("Parvo Scene"));
  EXPECT_GE(scenes.size(), 3u);
  EXPECT_GE(db().All<NPCDataSO>().size(), 1u);
  EXPECT_FALSE(db().All<NPCVillagerNameDatabase>().empty());
}

TEST_F(ShippedContent, EverySceneBuildsAndTheLaunchDatabasesListEveryAsset) {
  // A scene that throws is reported under its name and the loop goes on, so one run lists every
  // scene that fails to build.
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
  // Membership goes by address: a list must hold the very asset the database loaded, not one with
  // an equal id. The check runs one way, from the assets to the lists, so an asset added to the
  // data without an entry in its launch list fails here by id.
  for (const ItemData* i : db().All<ItemData>()) EXPECT_TRUE(items.count(i)) << i->id;
  for (const SkinDataSO* s : db().All<SkinDataSO>()) EXPECT_TRUE(skins.count(s)) << s->id;
  for (const DinoDataSO* d : db().All<DinoDataSO>()) EXPECT_TRUE(dinos.count(d)) << d->id;
}

TEST_F(ShippedContent, QuestsAndAchievementsCoverEveryKindAndTheStoryStepsExist) {
  // Quest types, quest tasks and achievement goals are counted as distinct values, so many quests
  // of one type add one. The exact sizes below have to move together with the kinds the data uses.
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
    // An achievement with requirements counts as part of a chain; two of them are enough.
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
    // The ids are spelled out because code refers to these steps one by one; renaming a quest
    // asset has to be followed here. A missing one ends the test, since the next lines read
    // through the pointer.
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
  // Reads the live objects of the world, so the result depends on the scene the caller has just
  // loaded. The name beside each text is its kind, not its object: ten labels in a scene give ten
  // pairs with the same name.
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
  // Gathers the kinds over all scenes, where repeats do no harm. The final count is the number of
  // names AuthoredTexts can give: two for notifications, one for eating, four for the dino manager
  // and one for labels make eight. A field added there raises it; a kind that no scene contains
  // leaves it short.
  std::set<std::string> kinds;
  for (const std::string& name : SceneManager::SceneNames()) {
    SceneManager::Get().LoadSceneNow(name);
    for (const auto& [field, text] : AuthoredTexts(world)) {
      SCOPED_TRACE(name + ": " + field);
      kinds.insert(field);
      // An unset text ends the whole test, as there is no table or key to look up. A text that is
      // set but lacks a translation is only recorded, and the other locale and the later texts are
      // still checked.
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

// Every object of the authored scenes and templates, with the file it is in.
// The developer tools and the stand-alone prototypes (which nothing in the
// game opens) are left out: players never see them.
void ForEachAuthoredObject(const std::function<void(const std::string& file, const Json& object)>& visit) {
  // Visits an object before its children and descends through every key and array, so objects are
  // found however deep they are nested and whatever the key above them is called. An object counts
  // as authored when it has a components array. The walker is a named std::function because it has
  // to call itself.
  std::function<void(const std::string&, const Json&)> walk = [&](const std::string& file, const Json& j) {
    if (j.is_object()) {
      if (j.contains("components") && j["components"].is_array()) visit(file, j);
      for (const auto& [key, value] : j.items()) walk(file, value);
    } else if (j.is_array()) {
      for (const Json& value : j) walk(file, value);
    }
  };
  for (const char* folder : {"scenes", "templates"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Content::Path(folder))) {
      if (entry.path().extension() != ".json") continue;
      // The path is made relative to the content root with forward slashes, so the prefixes below
      // match on each platform. Finding at position 0 means "starts with": scenes/proto_a.json is
      // left out, while a proto_ file in a subfolder of scenes is not.
      std::string file = std::filesystem::relative(entry.path(), Content::Path("")).generic_string();
      if (file.rfind("scenes/proto_", 0) == 0 || file.rfind("templates/devtools/", 0) == 0) continue;
      walk(file, Content::ReadJson(entry.path()));
    }
  }
}

// Stops at the first locale without a text and names it in missing, which stays untouched on
// success. An entry that exists but is blank counts as missing. A key absent from both languages
// is reported for "id", the one asked first.
bool HasEntryInEveryLocale(Localization& loc, const std::string& table, const std::string& key, std::string& missing) {
  for (const char* locale : {"id", "en"}) {
    std::string shown;
    if (!loc.TryGet(locale, table, key, shown) || shown.empty()) {
      missing = locale;
      return false;
    }
  }
  return true;
}

// A word (two letters in a row) on a label must come from the string tables:
// the label's object carries a localized-label component naming an entry
// that both languages have. Numbers, single glyphs ("X" to close) and empty
// labels that code fills are free.
TEST_F(ShippedContent, EveryWordOnAnAuthoredLabelComesFromTheStringTablesOfBothLocales) {
  Localization& loc = world.Service<Localization>();
  // Two letters side by side make a word: "X", "12" and "3/5" pass without an entry, while "OK" or
  // "Lv 3" needs one.
  const std::regex word("[A-Za-z]{2}");
  int labels = 0, localized = 0;
  ForEachAuthoredObject([&](const std::string& file, const Json& object) {
    // The label's text and the table entry sit in different components of one object, so both are
    // gathered over all components before anything is judged, and their order does not matter.
    std::string text, entry;
    bool isLabel = false;
    for (const Json& c : object["components"]) {
      std::string type = c.value("type", "");
      if (type == "Label") {
        isLabel = true;
        text = c.value("text", "");
      }
      if ((type == "LocalizedLabel" || type == "UILocalizedLabel") && c.contains("text") && c["text"].is_string())
        entry = c["text"].get<std::string>();
    }
    if (!isLabel) return;
    ++labels;
    SCOPED_TRACE(file + ": " + object.value("name", object.value("id", "?")) + " \"" + text + "\"");
    // Without an entry the authored text itself must be free of words. The return leaves this one
    // object, and the walk goes on.
    if (entry.empty()) {
      EXPECT_FALSE(std::regex_search(text, word)) << "a word with no string-table entry";
      return;
    }
    ++localized;
    // An entry reads table/key and is cut at the first slash, so "UI/shop/title" would be table
    // "UI" with key "shop/title". The assert below returns from the lambda alone, so a malformed
    // entry does not stop the other labels from being checked.
    size_t slash = entry.find('/');
    ASSERT_NE(slash, std::string::npos) << entry;
    std::string missing;
    EXPECT_TRUE(HasEntryInEveryLocale(loc, entry.substr(0, slash), entry.substr(slash + 1), missing))
        << entry << " has no text in '" << missing << "'";
  });
  // Floors against an empty success: if the walk found no files or no longer recognised the label
  // components, each check above would pass by never running.
  EXPECT_GT(labels, 100);
  EXPECT_GT(localized, 50);
}

// Names kept as plain text in data and scenes are shown through the
// "Authored" table (LoadLocalize::Authored): each one the labels show needs
// its text in both languages.
TEST_F(ShippedContent, EveryAuthoredNameALabelShowsHasATextInBothLocales) {
  Localization& loc = world.Service<Localization>();
  // Keyed by the shown name, so a name used in several places is looked up once. The last place
  // that sets it wins, which matters just for the failure message.
  std::map<std::string, std::string> names;  // name -> where it comes from
  for (const ShopDataSO* shop : db().All<ShopDataSO>()) {
    names[shop->shopName] = shop->id + ".shopName";
    for (const ShopCategory& c : shop->shopCategories) names[c.categoryName] = shop->id + ".categoryName";
  }
  for (const ShopItemDataSO* e : db().All<ShopItemDataSO>()) {
    // An entry may go without a default name, and a gacha name is asked for on gacha entries
    // alone.
    if (!e->defaultItemName.empty()) names[e->defaultItemName] = e->id + ".defaultItemName";
    if (e->isGachaItem) names[e->gachaName] = e->id + ".gachaName";
  }
  for (const DailyRewardDataSO* d : db().All<DailyRewardDataSO>()) names[d->RewardName] = d->id + ".RewardName";
  for (const NPCDataSO* n : db().All<NPCDataSO>()) names[n->npcName] = n->id + ".npcName";
  ForEachAuthoredObject([&](const std::string& file, const Json& object) {
    for (const Json& c : object["components"])
      if (c.contains("interactableName") && c["interactableName"].is_string())
        names[c["interactableName"].get<std::string>()] = file + ": interactableName";
  });
  // What the pens, the incubator and its sign call their interaction in code.
  for (const char* fixed : {"Pet Dino", "Feed Dino", "Butch Dino", "Evo Dino", "do nothing", "Pick Incubating Egg",
                            "Incubating Egg...", "Incubate Egg", "Select Egg in Quick Slot", "Kandang"})
    names[fixed] = "code";
  // Ten names come from the fixed list above, so passing this bound takes at least 31 others from
  // the data and the scenes.
  EXPECT_GT(names.size(), 40u);
  // The name itself is the key in the table, so changing a name in the data, even its spelling or
  // case, calls for a new entry in both languages.
  for (const auto& [name, from] : names) {
    SCOPED_TRACE(from);
    std::string missing;
    EXPECT_TRUE(HasEntryInEveryLocale(loc, LoadLocalize::kAuthoredTable, name, missing))
        << "\"" << name << "\" has no text in '" << missing << "'";
  }
}

// Each item, egg and currency is drawn with a picture of its own: no two of
// them share an icon file's content.
TEST_F(ShippedContent, ItemsEggsAndCurrenciesEachHaveTheirOwnIcon) {
  SceneManager::Get().LoadSceneNow("Launch");
  std::map<std::string, std::string> icons;  // what -> icon path
  // The prefixes keep the kinds apart, so an item and an egg roll with the same id do not
  // overwrite each other in the map.
  for (const ItemData* i : db().All<ItemData>()) icons["item " + i->id] = i->itemIcon;
  for (const ShopItemDataSO* e : db().All<ShopItemDataSO>())
    if (e->isGachaItem) icons["egg roll " + e->id] = e->gachaIcon;
  auto* wallet = CurrencyManager::instance.get();
  // The currency icons come from the wallet object instead of a data asset, which is why a scene
  // is loaded first and a missing wallet ends the test.
  ASSERT_NE(wallet, nullptr);
  icons["currency GOLD"] = wallet->iconGold;
  icons["currency DIAMOND"] = wallet->iconDiamond;
  // The whole file content is the key, so a copied picture under another file name is caught just
  // like two owners naming the same path. The same picture saved with different bytes is not
  // noticed.
  std::map<std::string, std::string> byContent;  // file bytes -> first owner
  for (const auto& [what, icon] : icons) {
    SCOPED_TRACE(what + ": " + icon);
    // Binary mode keeps the bytes as they are on disk, with no line-end translation.
    std::ifstream in(Content::Path(icon), std::ios::binary);
    ASSERT_TRUE(in) << "no icon file";
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // On a repeat, emplace keeps the first owner and returns it, so the message can name both.
    // Owners come in alphabetical order: if the stone item used the gold icon's picture, "item
    // stone" would be reported as drawn the same as "currency GOLD".
    auto [it, fresh] = byContent.emplace(bytes, what);
    EXPECT_TRUE(fresh) << "drawn the same as " << it->second;
  }
  EXPECT_GE(icons.size(), 15u);
}

}  // namespace
