// Gacha rolls: the rarity band a draw falls in, the fallback of an empty
// band, the shares over many rolls, and a bought roll with its egg
// cut-scene, its one-unit grant and its pop-up, refused without charge
// when there is nothing to roll or what it drew cannot be handed over, also
// as a fresh process finds the store after the game is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/data/ShopItemKinds.h"
#include "economy/GachaSystem.h"
#include "economy/TransactionManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

struct Pools {
  Assets a;
  DinoDataSO raptor, plesio;
  ShopItemDataSO_Dino raptorEntry, plesioEntry;
  ShopItemDataSO_Skin goldLassoEntry;
  ShopItemDataSO_Item stonesOf10;
  ShopItemDataSO_Currency goldPack;
  ShopItemDataSO dinoFirst, dinoLater, noEpic, withMoney;

  Pools() {
    // Names from the shipped string tables, for the toasts.
    a.stone.itemNameLocalize = {"Items", "stone"};
    a.lassoGold.skinNameLocalize = {"Skins", "lasso_gold"};
    raptor.id = "raptor";
    raptor.rarity = ITEM_RARITY::COMMON;
    plesio.id = "plesio";
    plesio.rarity = ITEM_RARITY::EPIC;
    a.lassoGold.rarity = ITEM_RARITY::UNCOMMON;
    a.stone.rarity = ITEM_RARITY::RARE;
    raptorEntry.id = "raptor_entry";
    raptorEntry.dinoData = &raptor;
    plesioEntry.id = "plesio_entry";
    plesioEntry.dinoData = &plesio;
    goldLassoEntry.id = "lasso_entry";
    goldLassoEntry.skinData = &a.lassoGold;
    stonesOf10.id = "stones_10";
    stonesOf10.itemData = &a.stone;
    stonesOf10.amount = 10;
    Gacha(dinoFirst, "gacha_dino_first", {&raptorEntry, &goldLassoEntry, &stonesOf10, &plesioEntry});
    Gacha(dinoLater, "gacha_dino_later", {&stonesOf10, &raptorEntry});
    Gacha(noEpic, "gacha_no_epic", {&goldLassoEntry, &raptorEntry});
    goldPack.id = "gold_pack";
    goldPack.itemWillGet = {CURRENCY_TYPE::GOLD, 50};
    Gacha(withMoney, "gacha_with_money", {&raptorEntry, &goldPack});
  }
  static void Gacha(ShopItemDataSO& g, const char* id, std::vector<const ShopItemDataSO*> pool) {
    g.id = id;
    g.isGachaItem = true;
    g.gachaName = id;
    g.goldCost = {CURRENCY_TYPE::GOLD, 100};
    for (const ShopItemDataSO* e : pool) g.gachaItems.emplace_back(e);
  }
};

std::vector<const ShopItemDataSO*> PoolOf(const ShopItemDataSO& g) {
  std::vector<const ShopItemDataSO*> out;
  for (const auto& e : g.gachaItems) out.push_back(e.get());
  return out;
}

// Draws in [0, 1] scaled to the weights' total, in order.
struct ScriptedDraws {
  std::shared_ptr<ScriptedRandomSource> source = std::make_shared<ScriptedRandomSource>();
  ScriptedDraws() { Random::SetSource(source); }
  ~ScriptedDraws() { Random::InitState(12345); }
};

// A run with a transaction manager, a gacha with its cut-scene object, the
// hub's canvas and an open shop panel.
struct Counter : Game {
  TransactionManager* tm = nullptr;
  GachaSystem* gacha = nullptr;
  GameObject* cutScene = nullptr;
  GameObject* shopPanel = nullptr;
  CanvasGroup* panels = nullptr;

  explicit Counter(Pools& p, const std::filesystem::path& file, bool withGacha = true, int gold = 1000)
      : Game(p.a, file) {
    tm = world.CreateGameObject("transactions")->AddComponent<TransactionManager>();
    GeneralCanvasManager* hub = GeneralCanvasManager::instance.get();
    panels = hub->gameObject()->AddComponent<CanvasGroup>();
    hub->canvasGroup = panels;
    shopPanel = world.CreateGameObject("shop panel");
    hub->currentUIPanelShop = shopPanel;
    if (withGacha) {
      cutScene = world.CreateGameObject("egg cut-scene");
      GameObject* g = world.CreateGameObject("gacha");
      g->SetActive(false);  // the authored reference is in place before Awake
      gacha = g->AddComponent<GachaSystem>();
      gacha->cutSceneTelorDino = cutScene;
      g->SetActive(true);
    }
    if (gold > 0) wallet->AddCurrency(CURRENCY_TYPE::GOLD, gold);
    Step();
    log.calls.clear();
  }
};

struct Gacha : ::testing::Test {
  Pools p;
  std::filesystem::path file = FreshSaveFile();
};

TEST_F(Gacha, EachDrawFallsInTheBandOfItsWeights) {
  // Default weights 50/30/15/5 over a total of 100; each band ends just
  // below the next one's start, and the very top is EPIC.
  const struct {
    double unit;  // the source's value; the draw is unit x 100
    ITEM_RARITY band;
    const char* expectedEntry;
  } cases[] = {
      {0.0, ITEM_RARITY::COMMON, "raptor_entry"},   {0.4999, ITEM_RARITY::COMMON, "raptor_entry"},
      {0.50, ITEM_RARITY::UNCOMMON, "lasso_entry"}, {0.7999, ITEM_RARITY::UNCOMMON, "lasso_entry"},
      {0.80, ITEM_RARITY::RARE, "stones_10"},       {0.9499, ITEM_RARITY::RARE, "stones_10"},
      {0.95, ITEM_RARITY::EPIC, "plesio_entry"},    {1.0, ITEM_RARITY::EPIC, "plesio_entry"},
  };
  Counter c(p, file);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.unit);
    ScriptedDraws draws;
    draws.source->Push(k.unit);
    c.gacha->gachaChance = PoolOf(p.dinoFirst);
    LogCapture log;
    const ShopItemDataSO* drawn = c.gacha->GetRandomItem();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->id, k.expectedEntry);
    EXPECT_EQ(drawn->GetItemRarity(), k.band);
    EXPECT_TRUE(log.Contains(std::string("index: 0|Rarity: ") +
                             eng::EnumNames<ITEM_RARITY>::names()[static_cast<int>(k.band)]));
  }
}

TEST_F(Gacha, AnEmptyBandFallsBackToThePoolsFirstEntry) {
  Counter c(p, file);
  ScriptedDraws draws;
  draws.source->Push(0.97);  // EPIC, which this pool lacks
  c.gacha->gachaChance = PoolOf(p.noEpic);
  LogCapture log;
  const ShopItemDataSO* drawn = c.gacha->GetRandomItem();
  EXPECT_EQ(drawn, &p.goldLassoEntry);
  const int index = log.IndexOf("index: 0|Rarity: EPIC");
  ASSERT_GE(index, 0);
  EXPECT_GT(log.IndexOf("Gacha FORCE to DEFAULT", index), index);
}

TEST_F(Gacha, OverManyRollsTheSharesApproachTheWeights) {
  Counter c(p, file);
  Random::InitState(99);
  c.gacha->gachaChance = PoolOf(p.dinoFirst);
  Log::SetConsoleEnabled(false);
  std::map<ITEM_RARITY, int> seen;
  const int rolls = 20000;
  for (int i = 0; i < rolls; ++i) ++seen[c.gacha->GetRandomItem()->GetItemRarity()];
  Log::SetConsoleEnabled(true);
  EXPECT_NEAR(seen[ITEM_RARITY::COMMON] / double(rolls), 0.50, 0.015);
  EXPECT_NEAR(seen[ITEM_RARITY::UNCOMMON] / double(rolls), 0.30, 0.015);
  EXPECT_NEAR(seen[ITEM_RARITY::RARE] / double(rolls), 0.15, 0.015);
  EXPECT_NEAR(seen[ITEM_RARITY::EPIC] / double(rolls), 0.05, 0.01);
  Random::InitState(12345);
}

TEST_F(Gacha, ABoughtDinoPoolPlaysTheCutSceneAndShowsThePopUpWhenTheCanvasReturns) {
  Counter c(p, file);
  ScriptedDraws draws;
  draws.source->Push(0.85);  // RARE: the pack of 10 stones, not a dino
  bool ok = false;
  c.tm->BuyShopItem(&p.dinoFirst, false, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(c.wallet->currentGold, 900);
  // One unit of the pack, one pop-up of amount 1, the drawn entry only.
  EXPECT_EQ(c.bag->GetItemAmount(&p.a.stone), 1);
  EXPECT_EQ(c.log.calls, (std::vector<std::string>{"popup ITEM x1", "complete quest null", "complete quest null"}));
  // Shop closed, canvas hidden, cut-scene up.
  EXPECT_FALSE(c.shopPanel->activeSelf());
  EXPECT_EQ(c.panels->alpha, 0.0f);
  EXPECT_FALSE(c.panels->interactable);
  EXPECT_TRUE(c.cutScene->activeSelf());

  c.Run(4.9f);
  EXPECT_EQ(c.panels->alpha, 0.0f);
  c.Run(0.2f);  // 5 s: the canvas, and the pop-up on it, come back
  EXPECT_EQ(c.panels->alpha, 1.0f);
  EXPECT_TRUE(c.cutScene->activeSelf());
  c.Run(1.8f);
  EXPECT_TRUE(c.cutScene->activeSelf());
  c.Run(0.2f);  // 7 s: the cut-scene ends
  EXPECT_FALSE(c.cutScene->activeSelf());
  EXPECT_FALSE(c.gacha->IsCutScenePlaying());
}

TEST_F(Gacha, APoolWithDinosOnlyAfterItsFirstEntryPlaysNoCutScene) {
  Counter c(p, file);
  ScriptedDraws draws;
  draws.source->Push(0.1);  // COMMON: the raptor
  bool ok = false;
  c.tm->BuyShopItem(&p.dinoLater, false, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(c.log.Count("add dino raptor"), 1);
  EXPECT_EQ(c.log.Count("popup DINO x1"), 1);
  EXPECT_FALSE(c.cutScene->activeSelf());
  EXPECT_TRUE(c.shopPanel->activeSelf());
  EXPECT_EQ(c.panels->alpha, 1.0f);
}

TEST_F(Gacha, ARollThatCannotPayOutIsRefusedAndNothingIsCharged) {
  const struct {
    const char* name;
    bool withGacha;
    const ShopItemDataSO* entry;
    const char* why;
  } cases[] = {
      {"no gacha in the scene", false, &p.dinoFirst, "NO GACHA TO ROLL"},
      {"a pool that could draw money", true, &p.withMoney, "CAN DRAW gold_pack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Counter k(p, FreshSaveFile(), c.withGacha);
    LogCapture log;
    bool ok = true;
    k.tm->BuyShopItem(c.entry, false, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(k.wallet->currentGold, 1000);
    EXPECT_TRUE(log.Contains(c.why));
    EXPECT_EQ(k.log.Count("popup"), 0);
    EXPECT_EQ(k.log.Count("add dino"), 0);
  }
}

// Draws in [0, 1] of the default weights: 0.6 is UNCOMMON (the golden
// lasso of the dino-first pool), 0.85 RARE (its pack of 10 stones).
TEST_F(Gacha, ARollThatDrawsWhatCannotBeHandedOverIsRefusedBeforeAnythingIsCharged) {
  const struct {
    const char* name;
    double draw;
    void (*setUp)(Counter&, Pools&);
    const char* toast;
  } cases[] = {
      {"a single-copy skin already owned", 0.6, [](Counter& c, Pools& p) { c.data->UnlockSkin(&p.a.lassoGold); },
       "The roll drew Golden Lasso, which you already own. Nothing was charged."},
      {"an item for a full bag", 0.85,
       [](Counter& c, Pools& p) {
         c.bag->SetMaxInventorySlot(1);
         c.bag->AddItem(&p.a.apple, 1);
       },
       "The roll drew Stone, but your bag has no room for it. Nothing was charged."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Counter c(p, FreshSaveFile());
    k.setUp(c, p);
    const int stones = c.bag->GetItemAmount(&p.a.stone);
    c.log.calls.clear();
    c.toasts->warningQueues.clear();
    ScriptedDraws draws;
    draws.source->Push(k.draw);
    bool ok = true;
    c.tm->BuyShopItem(&p.dinoFirst, false, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(c.wallet->currentGold, 1000);
    EXPECT_EQ(c.bag->GetItemAmount(&p.a.stone), stones);
    EXPECT_EQ(c.log.calls, std::vector<std::string>{}) << "no pop-up, no purchase quest";
    EXPECT_EQ(c.toasts->warningQueues, std::vector<std::string>{k.toast});
    // The roll was never played: the shop stays open, no cut-scene.
    EXPECT_TRUE(c.shopPanel->activeSelf());
    EXPECT_FALSE(c.cutScene->activeSelf());
  }
}

// Rolls in a child that is killed by SIGKILL right after the roll, either
// at once or after the frame's writes are committed. Automatic saves are
// off and the bag's throttle window is open, so only the purchase's own
// save can have put anything in the store.
void RollAndGetKilled(Pools& p, const std::filesystem::path& file, double draw, bool ownsTheLasso, bool frameEnds) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      Counter c(p, file);
      if (ownsTheLasso) c.data->UnlockSkin(&p.a.lassoGold);
      c.Run(4);  // the set-up's throttled writes are done
      c.save->SaveCurrency(false);
      c.Step();
      c.bag->AddItem(&p.a.apple, 1);  // opens the bag's throttle window
      c.Step();
      c.save->enableAutoSave = false;
      ScriptedDraws draws;
      draws.source->Push(draw);
      bool ok = false;
      c.tm->BuyShopItem(&p.dinoFirst, false, ok);
      if (frameEnds) c.Step();
      raise(SIGKILL);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(Gacha, AFreshRunFindsARollsPaymentWithItsGoodsOrNeither) {
  const struct {
    const char* name;
    double draw;
    bool ownsTheLasso, frameEnds;
    int gold, stones;  // in the store afterwards; -1: both paid and delivered, or neither
  } cases[] = {
      {"paid and delivered, killed after the frame", 0.85, false, true, 900, 1},
      {"paid, killed before the frame's writes are committed", 0.85, false, false, -1, -1},
      {"an owned skin drawn: refused", 0.6, true, true, 1000, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto save = FreshSaveFile();
    RollAndGetKilled(p, save, k.draw, k.ownsTheLasso, k.frameEnds);
    Counter after(p, save, true, /*gold=*/0);
    const int gold = after.wallet->currentGold, stones = after.bag->GetItemAmount(&p.a.stone);
    if (k.gold < 0) {
      EXPECT_TRUE((gold == 900 && stones == 1) || (gold == 1000 && stones == 0)) << gold << " gold, " << stones;
    } else {
      EXPECT_EQ(gold, k.gold);
      EXPECT_EQ(stones, k.stones);
    }
    if (k.ownsTheLasso) {
      EXPECT_TRUE(after.data->IsSkinUnlocked(&p.a.lassoGold));
    }
  }
}

}  // namespace
