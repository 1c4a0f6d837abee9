// Authored data: fields bound from JSON, derived properties, and the checks
// that reject broken content with the file and field named.
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/data/AchievementDataSO.h"
#include "core/data/DinoSkillSO.h"
#include "core/data/EggDataSO.h"
#include "core/data/NPCVillagerNameDatabase.h"
#include "core/data/QuestDataSO.h"
#include "core/data/ShopDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/data/ToolLevelTables.h"
#include "core/databases/DinoDatabase.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "tests/core/TempContent.h"

using namespace eng;

namespace {

// A tiny but complete data set: two species (one evolving into the other),
// a feed, an egg, skins and shop entries of several kinds.
const char* kBase = R"([
  {"type": "DinoDataSO", "id": "raptor", "dinoName": "Raptor", "dinoIcon": "icons/raptor", "dinoSize": 2,
   "baseHP": 50, "rarity": "RARE", "evolutionDino": "bigraptor", "levelReadyToEvo": 10,
   "butchDropItems": [{"itemData": "meat", "amountRange": [2, 5]}]},
  {"type": "DinoDataSO", "id": "bigraptor", "dinoName": "Big Raptor", "dinoSize": 3, "baseHP": 90,
   "dinoFeedType": "Karnivore"},
  {"type": "FeedDataSO", "id": "meat", "itemNameLocalize": "items/meat", "itemIcon": "icons/meat",
   "rarity": "UNCOMMON", "feedPower": 10, "dinoFeedType": 1},
  {"type": "EggDataSO", "id": "egg", "itemNameLocalize": "items/egg", "incubationTime": 60,
   "hatchChances": [{"dinoData": "raptor", "chance": 1}]},
  {"type": "SkinDataSO_Lasso", "id": "lasso_gold", "skinNameLocalize": "skins/lasso_gold", "skinIcon": "icons/lg",
   "rarity": "EPIC", "capturePercentageBonus": 0.1},
  {"type": "SkinDataSO_Shelter", "id": "pen_wood", "skinNameLocalize": "skins/pen_wood", "maxCapGold": 100},
  {"type": "SkinDataSO_Kandang", "id": "kandang_a", "skinNameLocalize": "skins/kandang_a"},
  {"type": "ShopItemDataSO_Item", "id": "shop_meat", "itemData": "meat", "amount": 3},
  {"type": "ShopItemDataSO_Dino", "id": "shop_raptor", "dinoData": "raptor",
   "goldCost": {"currencyType": "GOLD", "amount": 100}, "diamondCost": {"currencyType": "DIAMOND", "amount": 5}},
  {"type": "ShopItemDataSO_Skin", "id": "shop_lasso", "skinData": "lasso_gold"},
  {"type": "ShopItemDataSO_Currency", "id": "shop_gold", "defaultItemName": "Gold pack",
   "defaultItemSprite": "icons/goldpack", "customeRarity": "SPECIAL",
   "itemWillGet": {"currencyType": "GOLD", "amount": 500}},
  {"type": "ShopItemDataSO_Item", "id": "shop_gacha", "itemData": "meat", "isGachaItem": true,
   "gachaName": "Lucky box", "gachaIcon": "icons/box", "gachaRarity": "GACHA",
   "gachaItems": ["shop_meat", "shop_raptor"]},
  {"type": "ShopItemDataSO", "id": "shop_plain", "defaultItemName": "Thing", "defaultItemSprite": "icons/thing"}
])";

// Each test gets its own content folder, world and log capture, and reaches the asset database
// through db(). SetUp registers the core types and fills the text tables first, because a load
// both builds assets by their type name and rejects a localized name that is missing from a table.
struct DataAssets : ::testing::Test {
  TempContent content;
  World world;
  LogCapture log;
  void SetUp() override {
    RegisterCoreTypes();
    auto& loc = world.Service<Localization>();
    // Both locales get the same keys here, so a name such as items/meat passes the check for each
    // locale. The texts differ only for meat, egg and lasso_gold, which is enough to show whether
    // a name follows the current locale.
    for (const char* locale : {"en", "id"}) {
      bool en = std::string(locale) == "en";
      loc.AddTable(locale, "items", {{"meat", en ? "Meat" : "Daging"}, {"egg", en ? "Egg" : "Telur"}});
      loc.AddTable(
          locale, "skins",
          {{"lasso_gold", en ? "Golden Lasso" : "Laso Emas"}, {"pen_wood", "Kayu"}, {"kandang_a", "A"}, {"f", "F"}});
      loc.AddTable(locale, "quests", {{"q", "Q"}});
    }
    // The key only_en goes into the English skins table and not into the Indonesian one, which
    // gives the rejection test a name that exists in one locale alone. The four earlier keys are
    // listed again, so the English table is complete whether AddTable merges or replaces.
    loc.AddTable("en", "skins",
                 {{"lasso_gold", "Golden Lasso"},
                  {"pen_wood", "Wood"},
                  {"kandang_a", "A"},
                  {"f", "F"},
                  {"only_en", "English only"}});
  }
  AssetDatabase& db() { return AssetDatabase::Get(); }
  void LoadBase() {
    content.Write("data/base.json", kBase);
    db().LoadDirectory(content.root() / "data");
  }
  // Loads the base set plus one more file; returns the error text, or "" on success.
  std::string LoadExtra(const std::string& json) {
    // The base set is written as well, so the extra JSON can refer to raptor, meat or shop_meat
    // without declaring them. Both file names are fixed, so a second call in the same test
    // overwrites the files of the first.
    content.Write("data/base.json", kBase);
    content.Write("data/zz_extra.json", json);
    try {
      // Only ContentError becomes a returned text; another kind of exception leaves this method
      // and fails the test. After a successful load the assets stay in the database for the caller
      // to look up.
      db().LoadDirectory(content.root() / "data");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

// Checks binding from both sides: values written in kBase, and fields it leaves out, which must
// keep their defaults. No entry in kBase writes dinoID, itemID or skinID, so those can only have
// come from the "id" of the asset.
TEST_F(DataAssets, FieldsBindFromJsonWithDefaultsAndIdsFilledFromTheAssetId) {
  LoadBase();
  const DinoDataSO* raptor = db().Find<DinoDataSO>("raptor");
  ASSERT_NE(raptor, nullptr);
  EXPECT_EQ(raptor->dinoID, "raptor");
  EXPECT_EQ(raptor->rarity, ITEM_RARITY::RARE);
  // References are compared by address: a bound reference has to point at the very object Find
  // returns, not at an equal copy. A reference that was never written, as for bigraptor below,
  // tests as false.
  EXPECT_EQ(raptor->evolutionDino.get(), db().Find<DinoDataSO>("bigraptor"));
  EXPECT_EQ(raptor->baseExp, 100);
  EXPECT_FLOAT_EQ(raptor->expExponent, 1.4f);
  EXPECT_FLOAT_EQ(raptor->healthExponent, 0.7f);
  EXPECT_FLOAT_EQ(raptor->hungerExponent, 0.3f);
  ASSERT_EQ(raptor->butchDropItems.size(), 1u);
  // The meat entry is a FeedDataSO, yet it is found and referenced as ItemData. Lookups by a base
  // type must therefore accept derived kinds, which the shop and skin tests below also rely on.
  EXPECT_EQ(raptor->butchDropItems[0].itemData.get(), db().Find<ItemData>("meat"));
  EXPECT_FALSE(db().Find<DinoDataSO>("bigraptor")->evolutionDino);

  const auto* meat = db().Find<FeedDataSO>("meat");
  ASSERT_NE(meat, nullptr);
  EXPECT_EQ(meat->itemID, "meat");
  // The feed writes its diet as the number 1, while bigraptor writes the name "Karnivore". Enum
  // fields accept either form, so reordering the enum would silently change content that uses
  // numbers.
  EXPECT_EQ(meat->dinoFeedType, DinoDietType::Karnivore);
  EXPECT_EQ(db().Find<EggDataSO>("egg")->hatchChances[0].dinoData->dinoName, "Raptor");
  EXPECT_EQ(db().Find<SkinDataSO_Shelter>("pen_wood")->baseExpEarn, 100);
  EXPECT_EQ(db().Find<ShopItemDataSO_Item>("shop_gacha")->amount, 1);  // default
  EXPECT_EQ(db().Find<SkinDataSO>("lasso_gold")->skinID, "lasso_gold");
}

TEST_F(DataAssets, ASkillWithoutAnAuthoredHealthWindowHasNone) {
  // (0, 0), not the whole range: such a skill never runs on a living dino.
  ASSERT_EQ(LoadExtra(R"([{"type": "DinoSkillSO", "id": "roar", "skillName": "Roar"}])"), "");
  // The entry gives no health window, so what is read here is the default of the field. Widening
  // that default would change when each skill without a written window may run.
  const auto* roar = db().Find<DinoSkillSO>("roar");
  ASSERT_NE(roar, nullptr);
  EXPECT_EQ(roar->healthRangePercent, Vec2(0, 0));
}

// Walks one shop entry of each kind through the same three questions. An entry normally answers
// from the thing it sells, a plain one from its own default fields, and a gacha from its gacha
// fields whatever its kind.
TEST_F(DataAssets, ShopEntriesAnswerNameIconAndRarityByKindAndGachaFirst) {
  LoadBase();
  struct Row {
    const char* id;
    std::string name, icon;
    ITEM_RARITY rarity;
  };
  const Row rows[] = {
      {"shop_meat", "Meat", "icons/meat", ITEM_RARITY::UNCOMMON},
      {"shop_raptor", "Raptor", "icons/raptor", ITEM_RARITY::RARE},
      {"shop_lasso", "Golden Lasso", "icons/lg", ITEM_RARITY::EPIC},
      // A currency pack shows its default sprite but the currency text as its name.
      {"shop_gold", "TQ 500", "icons/goldpack", ITEM_RARITY::SPECIAL},
      // A gacha of the item kind still answers from its gacha fields.
      {"shop_gacha", "Lucky box", "icons/box", ITEM_RARITY::GACHA},
      {"shop_plain", "Thing", "icons/thing", ITEM_RARITY::COMMON},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    // The entry is fetched as the base type on purpose, so the answers must come from the real
    // kind of the object. For shop_meat the name goes from the entry to itemData, then through the
    // key items/meat to "Meat".
    const auto* e = db().Find<ShopItemDataSO>(r.id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetItemName(), r.name);
    EXPECT_EQ(e->GetItemIcon(), r.icon);
    EXPECT_EQ(e->GetItemRarity(), r.rarity);
  }
  // Localized names follow the current locale.
  world.Service<Localization>().SetLocale("id");
  // The assets were loaded while the locale was still English and are not loaded again. Getting
  // "Laso Emas" now shows that the name is looked up at each call and not stored when the asset is
  // bound.
  EXPECT_EQ(db().Find<ShopItemDataSO>("shop_lasso")->GetItemName(), "Laso Emas");
  EXPECT_EQ(db().Find<ItemData>("meat")->GetItemName(), "Daging");
  const auto* dino = db().Find<ShopItemDataSO>("shop_raptor");
  // The flag picks the currency: true gives the diamond price of 5, false the gold price of 100.
  // Both the currency type and the amount have to match.
  EXPECT_EQ(dino->GetCost(true), (Cost{CURRENCY_TYPE::DIAMOND, 5}));
  EXPECT_EQ(dino->GetCost(false), (Cost{CURRENCY_TYPE::GOLD, 100}));
  // Gacha takes the first shop category, common the second and special the last. Index 5 is the
  // highest one checked, so a new ShopDataSO has to start with six categories for these indices to
  // fit.
  EXPECT_EQ(ShopDataSO::CategoryIndexOf(ITEM_RARITY::GACHA), 0);
  EXPECT_EQ(ShopDataSO::CategoryIndexOf(ITEM_RARITY::COMMON), 1);
  EXPECT_EQ(ShopDataSO::CategoryIndexOf(ITEM_RARITY::SPECIAL), 5);
  EXPECT_EQ(ShopDataSO().shopCategories.size(), 6u);
}

TEST_F(DataAssets, SkinKindTestsAndFarmAuthoringConversions) {
  LoadBase();
  // The pointers are held as the base type, so the kind tests below have to look at the actual
  // object. They also take null and answer false, so a caller may pass on a failed lookup without
  // checking it first.
  const SkinDataSO* lasso = db().Find<SkinDataSO>("lasso_gold");
  const SkinDataSO* shelter = db().Find<SkinDataSO>("pen_wood");
  const SkinDataSO* kandang = db().Find<SkinDataSO>("kandang_a");
  EXPECT_TRUE(SkinDataSO::IsSkinLasso(lasso));
  EXPECT_FALSE(SkinDataSO::IsSkinSlingshot(lasso));
  EXPECT_TRUE(SkinDataSO::IsSkinKandang(kandang));
  EXPECT_FALSE(SkinDataSO::IsSkinKandang(shelter));  // a shelter skin is not a pen (kandang) skin
  EXPECT_FALSE(SkinDataSO::IsSkinLasso(nullptr));
  EXPECT_FALSE(SkinDataSO::IsSkinSlingshot(nullptr));
  EXPECT_FALSE(SkinDataSO::IsSkinKandang(nullptr));

  SkinDataSO_FarmProduction farm;
  // Each conversion overwrites productionMaxTime with whole seconds, so the calls do not add up.
  // 2.5 minutes give 150, 0.5 hours give 1800 and 1.5 days give 129600.
  farm.ConvertMinutesToSeconds(2.5f);
  EXPECT_EQ(farm.productionMaxTime, 150);
  farm.ConvertHoursToSeconds(0.5f);
  EXPECT_EQ(farm.productionMaxTime, 1800);
  farm.ConvertDaysToSeconds(1.5f);
  EXPECT_EQ(farm.productionMaxTime, 129600);
  farm.ConvertMinutesToSeconds(0.0125f);  // 0.75 s rounds to 1
  EXPECT_EQ(farm.productionMaxTime, 1);
}

// Each row pairs a goal with two answers: whether it counts an amount, and whether it needs one
// particular species. A new goal needs a row here, since its amount target depends on the first
// answer.
TEST_F(DataAssets, QuestGoalTestsAndAmountTarget) {
  struct Row {
    QUEST_TODO todo;
    bool useAmount;
    bool specific;
  };
  const Row rows[] = {
      {QUEST_TODO::DIALOG_COMPLETE, false, false}, {QUEST_TODO::MANUAL_COMPLETE, false, false},
      {QUEST_TODO::KILL_ANY_DINO, true, false},    {QUEST_TODO::KILL_SPECIFIC_DINO, true, true},
      {QUEST_TODO::CAPTURE_ANY_DINO, true, false}, {QUEST_TODO::CAPTURE_SPECIFIC_DINO, true, true},
      {QUEST_TODO::CHECK_ITEM_HAVE, true, false},  {QUEST_TODO::GOTO_SCENE, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.todo));
    QuestDataSO q;
    q.questTodo = r.todo;
    // The amount is set to 7 for goals that do not count as well. GetAmountTarget must ignore it
    // there and return 0, so a leftover number on a dialog quest never turns into a target.
    q.amount = 7;
    EXPECT_EQ(q.useAmount(), r.useAmount);
    EXPECT_EQ(q.GetAmountTarget(), r.useAmount ? 7 : 0);
    EXPECT_EQ(q.questSpecificDino(), r.specific);
  }
  QuestDataSO q;
  EXPECT_EQ(q.expEarnedWhenCompleted, 100);
}

TEST_F(DataAssets, QuestAndAchievementIconsByGoal) {
  LoadBase();
  GameObject* go = world.CreateGameObject("db");
  // The general kill and capture icons live on this component, not on the quest, so it has to
  // exist in the world before the first icon is asked for.
  auto* dinoDb = go->AddComponent<DinoDatabase>();
  dinoDb->iconKillDino = "icons/kill";
  dinoDb->iconCaptureDino = "icons/capture";

  QuestDataSO q;
  q.questTodo = QUEST_TODO::KILL_ANY_DINO;
  EXPECT_EQ(q.GetQuestIcon(), "icons/kill");
  // With a specific goal the icon comes from the species, icons/raptor, and not from the general
  // capture icon. dinoData then stays set while the goal changes to CHECK_ITEM_HAVE, which shows
  // that the goal decides and not whichever reference happens to be filled.
  q.questTodo = QUEST_TODO::CAPTURE_SPECIFIC_DINO;
  q.dinoData = db().Find<DinoDataSO>("raptor");
  EXPECT_EQ(q.GetQuestIcon(), "icons/raptor");
  q.questTodo = QUEST_TODO::CHECK_ITEM_HAVE;
  q.itemData = db().Find<ItemData>("meat");
  EXPECT_EQ(q.GetQuestIcon(), "icons/meat");

  AchievementDataSO a;
  a.achievementToDo = ACHIEVEMENT_TODO::CAPTURE_ANY_DINO;
  EXPECT_EQ(a.GetAchievementIcon(), "icons/capture");
  // These level-up goals have no icon of their own here, and the answer is an empty string, not an
  // error. Callers have to be ready for that.
  for (auto todo :
       {ACHIEVEMENT_TODO::PLAYER_LEVELUP, ACHIEVEMENT_TODO::SLINGSHOT_LEVELUP, ACHIEVEMENT_TODO::LASSSO_LEVELUP}) {
    a.achievementToDo = todo;
    EXPECT_EQ(a.GetAchievementIcon(), "");
  }
  a.achievementToDo = ACHIEVEMENT_TODO::BUTCH_DINO_TOTAL;
  EXPECT_EQ(a.GetAchievementIcon(), "");  // no achievement manager yet
  // The hook is static and shared by all achievements, so it outlives this test's objects. It is
  // set back to null at the end, or later tests in the same process would still get icons/butch.
  AchievementDataSO::managerIconSource = [](ACHIEVEMENT_TODO t) {
    return t == ACHIEVEMENT_TODO::BUTCH_DINO_TOTAL ? std::string("icons/butch") : std::string();
  };
  EXPECT_EQ(a.GetAchievementIcon(), "icons/butch");
  AchievementDataSO::managerIconSource = nullptr;
}

TEST_F(DataAssets, DropAmountsAndVillagerNamesDrawFromTheInjectedRandom) {
  // The order of the calls matters, because each one takes the next scripted value. With the range
  // 2 to 4, the upper end excluded, 0.0 gives 2 and 0.999 gives 3; the 0.5 is left for the name.
  auto rnd = std::make_shared<ScriptedRandomSource>(std::deque<double>{0.0, 0.999, 0.5});
  Random::SetSource(rnd);
  DropItems drop;
  drop.amountRange = {1.5f, 4.5f};  // rounds half to even: 2 inclusive .. 4 exclusive
  EXPECT_EQ(drop.GetAmount(), 2);
  EXPECT_EQ(drop.GetAmount(), 3);
  NPCVillagerNameDatabase names;
  names.npcName = {"Asep", "Budi", "Cahya"};
  // Three names and a draw of 0.5 give 1.5, cut to index 1, which is "Budi". The script is used up
  // after this, and an empty name list has to answer with an empty string.
  EXPECT_EQ(names.GetRandomName(), "Budi");
  EXPECT_EQ(NPCVillagerNameDatabase().GetRandomName(), "");
  // Puts a seeded source back, so that the exhausted script is not what later draws run into.
  Random::SetSource(std::make_shared<SeededRandomSource>());
}

// Each row breaks one rule and keeps the rest of its entry valid, so that the error can only be
// about that rule. When a new required field or check is added, the older rows may need it too, or
// they will fail for the wrong reason.
TEST_F(DataAssets, BrokenContentIsRejectedNamingFileAssetAndField) {
  struct Row {
    const char* what;
    const char* json;
    // Only fragments are compared, so the wording of a message may change as long as it still
    // names these parts. A quoted piece such as 'x' is the id of the offending asset.
    std::vector<std::string> expected;  // pieces the error must name
  };
  // Some rows come in pairs around a limit. One price in levelUpCost means two levels and so two
  // stats entries; the lasso gives one and the slingshot three. The number 1e400 is beyond a
  // double and fails as the file is parsed, while 1e300 fits a double but not a float, so that
  // error can name the asset and the field.
  const Row rows[] = {
      {"broken reference",
       R"({"type": "ShopItemDataSO_Dino", "id": "x", "dinoData": "nobody"})",
       {"zz_extra.json", "'x'", "dinoData", "nobody"}},
      {"reference of the wrong kind",
       R"({"type": "ShopItemDataSO_Dino", "id": "x", "dinoData": "meat"})",
       {"'x'", "dinoData", "meat"}},
      {"duplicate id", R"({"type": "ChapterCheckpoint", "id": "raptor"})", {"duplicate", "raptor"}},
      {"unknown kind", R"({"type": "SkinDataSO_Hat", "id": "x"})", {"type", "SkinDataSO_Hat"}},
      {"unknown field", R"({"type": "ChapterCheckpoint", "id": "x", "chapterNmae": "A"})", {"chapterNmae"}},
      {"enum out of range",
       R"({"type": "DinoDataSO", "id": "x", "dinoName": "X", "dinoSize": 1, "baseHP": 1,
        "rarity": 9})",
       {"'x'", "rarity", "out of range"}},
      {"egg with nothing to hatch",
       R"({"type": "EggDataSO", "id": "x", "itemNameLocalize": "items/egg"})",
       {"'x'", "hatchChances"}},
      {"evolution loop",
       R"([{"type": "DinoDataSO", "id": "a", "dinoName": "A", "dinoSize": 1, "baseHP": 1,
        "evolutionDino": "b"}, {"type": "DinoDataSO", "id": "b", "dinoName": "B", "dinoSize": 1, "baseHP": 1,
        "evolutionDino": "a"}])",
       {"evolutionDino", "loops"}},
      {"quest requirement loop",
       R"([{"type": "QuestDataSO", "id": "qa", "questName": "quests/q", "questTodo": "MANUAL_COMPLETE",
        "questRequirement": ["qb"]}, {"type": "QuestDataSO", "id": "qb", "questName": "quests/q",
        "questTodo": "MANUAL_COMPLETE", "questRequirement": ["qc"]}, {"type": "QuestDataSO", "id": "qc",
        "questName": "quests/q", "questTodo": "MANUAL_COMPLETE", "questRequirement": ["qa"]}])",
       {"zz_extra.json", "questRequirement", "loop", "'qa' requires 'qb' requires 'qc' requires 'qa'"}},
      {"negative work bonus",
       R"({"type": "DinoDataSO", "id": "x", "dinoName": "X", "dinoSize": 1, "baseHP": 1,
        "workSpeedBonusPercent": -0.5})",
       {"zz_extra.json", "'x'", "workSpeedBonusPercent", "negative"}},
      {"gacha holding itself",
       R"({"type": "ShopItemDataSO", "id": "g", "isGachaItem": true,
        "gachaItems": ["g"]})",
       {"'g'", "gachaItems"}},
      {"level table short of stats",
       R"({"type": "LassoDataSO", "id": "l", "levelUpCost": [{"amount": 5}],
        "statEachLevel": [{"maxLassoHealth": 10}]})",
       {"'l'", "statEachLevel"}},
      {"level table with stats past its last price",
       R"({"type": "SlingshotDataSO", "id": "s", "levelUpCost": [{"amount": 5}],
        "statsEachLevel": [{"maxSlingshotHealth": 10}, {"maxSlingshotHealth": 20}, {"maxSlingshotHealth": 30}]})",
       {"'s'", "statsEachLevel"}},
      {"quest goal without its target",
       R"({"type": "QuestDataSO", "id": "q", "questName": "quests/q",
        "questTodo": "KILL_SPECIFIC_DINO", "amount": 1})",
       {"'q'", "dinoData"}},
      {"reward without its prize",
       R"({"type": "QuestDataSO", "id": "q", "questName": "quests/q",
        "questTodo": "MANUAL_COMPLETE", "questReward": {"rewardType": "ITEM", "amount": 1}})",
       {"'q'", "questReward.itemReward"}},
      {"farm skin that produces nothing",
       R"({"type": "SkinDataSO_FarmProduction", "id": "f",
        "skinNameLocalize": "skins/f", "productionMaxTime": 60, "productionMaxAmount": 0, "foodToProduce": "meat"})",
       {"'f'", "productionMaxAmount"}},
      {"name missing from one locale",
       R"({"type": "SkinDataSO_Kandang", "id": "k", "skinNameLocalize": "skins/only_en"})",
       {"'k'", "skinNameLocalize", "id/skins.json"}},
      {"name in no table",
       R"({"type": "SkinDataSO_Kandang", "id": "k", "skinNameLocalize": "hats/k"})",
       {"'k'", "skinNameLocalize", "hats"}},
      {"text field holding a number",
       R"({"type": "ShopItemDataSO", "id": "x", "defaultItemName": 7})",
       {"'x'", "defaultItemName", "expected a string"}},
      {"number too large for a double",
       R"({"type": "ShopItemDataSO", "id": "x", "goldCost": {"amount": 1e400}})",
       {"zz_extra.json", "overflow"}},
      {"number too large for a float field",
       R"({"type": "DinoDataSO", "id": "x", "dinoName": "X", "dinoSize": 1, "baseHP": 1, "expExponent": 1e300})",
       {"'x'", "expExponent", "out of range"}},
      {"shop listing a farm slot",
       R"([{"type": "SkinDataSO_FarmProduction", "id": "f", "skinNameLocalize": "skins/f",
        "productionMaxTime": 60, "productionMaxAmount": 5, "foodToProduce": "meat"},
        {"type": "ShopItemDataSO_FarmSlot", "id": "farm_2", "farmID": "farm_2",
        "defaultSkinToGetWhenFirstUnlocked": "f"},
        {"type": "ShopDataSO", "id": "s", "shopItems": ["shop_meat", "farm_2"]}])",
       {"zz_extra.json", "'s'", "shopItems", "farm_2"}},
      {"destination without a scene",
       R"({"type": "ScenePortalSO", "id": "p", "sceneName": "Nowhere"})",
       {"'p'", "sceneName", "Nowhere"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Starts each row from an empty database, so neither the ids nor the outcome of one row can
    // affect the next.
    db().Clear();
    std::string error = LoadExtra(r.json);
    // This assertion ends the whole test, so the rows after the first one that wrongly loads are
    // not run. The size check below covers base.json too: its entries are valid, but they must not
    // stay when the extra file is rejected.
    ASSERT_FALSE(error.empty());
    for (const auto& piece : r.expected) EXPECT_NE(error.find(piece), std::string::npos) << error;
    // A failed load leaves nothing half-loaded behind.
    EXPECT_EQ(db().size(), 0u);
  }
}

// Gachas whose pools list the next gacha several times: every path through
// them is exponential, but each pool needs looking at only once.
TEST_F(DataAssets, SharedGachaPoolsAreCheckedOncePerPoolAndALoopThroughThemIsStillFound) {
  // Builds gachas g0 to g19, each listing the next one four times. That makes 4 to the power of 20
  // paths, about 1.1 trillion, so a check that followed each path would in practice never finish.
  // The last pool holds shop_meat from the base set, or g0 when a loop is wanted.
  auto chain = [](bool loopBack) {
    std::string json = "[";
    const int kDepth = 20;
    for (int i = 0; i < kDepth; ++i) {
      std::string next = i + 1 < kDepth ? "g" + std::to_string(i + 1) : (loopBack ? "g0" : "shop_meat");
      const std::string entry = "\"" + next + "\"";
      json += std::string(i ? "," : "") + R"({"type": "ShopItemDataSO", "id": "g)" + std::to_string(i) +
              R"(", "isGachaItem": true, "gachaItems": [)" + entry + "," + entry + "," + entry + "," + entry + "]}";
    }
    return json + "]";
  };
  EXPECT_EQ(LoadExtra(chain(false)), "");
  // The first load succeeded and left its assets in place. The second one uses the same ids, so
  // the database has to be emptied in between.
  db().Clear();
  // The loop closes only after twenty steps, from g19 back to g0. Remembering pools that were
  // already looked at must therefore not hide a pool that is still being walked.
  std::string error = LoadExtra(chain(true));
  EXPECT_NE(error.find("gachaItems"), std::string::npos) << error;
  EXPECT_NE(error.find("the pool contains the gacha itself"), std::string::npos) << error;
}

}  // namespace
