// Priced actions: each one paid is carried out and reaches the store with
// its payment; each one that cannot be carried out is refused before any
// money moves, also as seen by a fresh process after the game is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/data/ShopItemKinds.h"
#include "economy/TransactionManager.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

// The entries point at members of this same object, such as a.stone and raptor, and a Till keeps
// the addresses of the two quests. A Shop must therefore stay where it is and outlive the tills
// built on it; a copy would still point into the original.
struct Shop {
  Assets a;
  DinoDataSO raptor;
  QuestDataSO buyQuest, buyAgainQuest;
  ShopItemDataSO_Item stonePack, applePack;
  ShopItemDataSO_Dino raptorEntry;
  ShopItemDataSO_Skin lassoGoldEntry;
  ShopItemDataSO_Currency diamondPack;
  ShopItemDataSO_FarmSlot farmSlot;
  ShopItemDataSO_Item adApples;
  ShopItemDataSO emptyGacha;

  Shop() {
    // Names from the shipped string tables, for the toasts.
    a.stone.itemNameLocalize = {"Items", "stone"};
    a.lassoGold.skinNameLocalize = {"Skins", "lasso_gold"};
    raptor.id = "raptor";
    raptor.dinoName = "Raptor";
    buyQuest.id = "misi7";
    buyAgainQuest.id = "misi9c";
    stonePack.id = "stone_pack";
    stonePack.itemData = &a.stone;
    stonePack.amount = 5;
    // With both prices set, the second argument of BuyShopItem picks one: false charges 50 gold,
    // true 2 diamonds.
    stonePack.goldCost = {CURRENCY_TYPE::GOLD, 50};
    stonePack.diamondCost = {CURRENCY_TYPE::DIAMOND, 2};
    applePack.id = "apple_pack";
    applePack.itemData = &a.apple;
    applePack.amount = 1;
    applePack.goldCost = {CURRENCY_TYPE::GOLD, 10};
    raptorEntry.id = "raptor_entry";
    raptorEntry.dinoData = &raptor;
    raptorEntry.goldCost = {CURRENCY_TYPE::GOLD, 300};
    raptorEntry.diamondCost = {CURRENCY_TYPE::DIAMOND, 4};
    lassoGoldEntry.id = "lasso_gold_entry";
    lassoGoldEntry.skinData = &a.lassoGold;
    lassoGoldEntry.goldCost = {CURRENCY_TYPE::GOLD, 120};
    diamondPack.id = "diamond_pack";
    diamondPack.itemWillGet = {CURRENCY_TYPE::DIAMOND, 25};
    diamondPack.goldCost = {CURRENCY_TYPE::GOLD, 200};
    farmSlot.id = "farm_1";
    farmSlot.defaultItemName = "Farm";
    farmSlot.goldCost = {CURRENCY_TYPE::GOLD, 100};
    adApples.id = "ad_apples";
    adApples.itemData = &a.apple;
    adApples.amount = 2;
    adApples.isRewadedAdsItem = true;
    // The price is within the 1000 gold that the tests fund, so it would show if charged: 1 gold
    // would be left instead of 1000.
    adApples.goldCost = {CURRENCY_TYPE::GOLD, 999};
    emptyGacha.id = "gacha_empty";
    emptyGacha.isGachaItem = true;
    emptyGacha.gachaName = "Empty Gacha";
    // Cheap enough for a funded till, so a refusal of this entry cannot come from lack of money.
    emptyGacha.goldCost = {CURRENCY_TYPE::GOLD, 10};
  }
};

// A run of the game with a transaction manager and money to spend.
struct Till : Game {
  TransactionManager* tm = nullptr;
  // State comes from the save file: a fresh file gives an empty wallet and bag, while a file used
  // by an earlier run brings back what that run stored. The quests are assigned before the first
  // frame is stepped.
  Till(Shop& shop, const std::filesystem::path& file) : Game(shop.a, file) {
    tm = world.CreateGameObject("transactions")->AddComponent<TransactionManager>();
    tm->misi7BuyStegoniDino = &shop.buyQuest;
    tm->misi9CBuyStegoniDinoAgain = &shop.buyAgainQuest;
    Step();
  }
  // Adds to the present balance, so the totals in the tests count on a wallet that starts at zero.
  // The log is cleared last, after the frame has run, so that calls caused by the funding do not
  // show up in the expected lists.
  void Fund(int gold, int diamonds) {
    wallet->AddCurrency(CURRENCY_TYPE::GOLD, gold);
    wallet->AddCurrency(CURRENCY_TYPE::DIAMOND, diamonds);
    Step();
    log.calls.clear();
  }
};

// GoogleTest builds a new fixture for each test, so changes to the shop's assets, such as a sale
// price, do not reach the next test. The shared file is for tests that use one store, also across
// two runs; the table tests take a fresh file per case.
struct Transactions : ::testing::Test {
  Shop shop;
  std::filesystem::path file = FreshSaveFile();
};

TEST_F(Transactions, EachShopKindIsPaidDeliveredShownAndCompletesThePurchaseQuests) {
  struct Case {
    const char* name;
    const ShopItemDataSO* entry;
    bool diamond;
    // The dino costs 4 of 10 diamonds and leaves 6. The currency pack takes 200 gold and adds its
    // 25 diamonds to the 10, giving 800 and 35.
    int gold, diamonds;  // balances after, from 1000 gold and 10 diamonds
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"item pack of 5, one pop-up",
       &shop.stonePack,
       false,
       950,
       10,
       {"popup ITEM x5", "complete quest misi7", "complete quest misi9c"}},
      {"dino for diamonds",
       &shop.raptorEntry,
       true,
       1000,
       6,
       {"add dino raptor", "bought raptor", "popup DINO x1", "complete quest misi7", "complete quest misi9c"}},
      {"skin",
       &shop.lassoGoldEntry,
       false,
       880,
       10,
       {"popup SKIN x1", "complete quest misi7", "complete quest misi9c"}},
      {"currency pack",
       &shop.diamondPack,
       false,
       800,
       35,
       {"earn D 25", "popup CURRENCY x1", "complete quest misi7", "complete quest misi9c"}},
      {"rewarded-ad entry is free",
       &shop.adApples,
       false,
       1000,
       10,
       {"popup ITEM x2", "complete quest misi7", "complete quest misi9c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Till till(shop, FreshSaveFile());
    till.Fund(1000, 10);
    // Starts as the opposite of the expected result, so a call that never sets it fails the check.
    bool ok = false;
    till.tm->BuyShopItem(c.entry, c.diamond, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(till.wallet->currentGold, c.gold);
    EXPECT_EQ(till.wallet->currentDiamond, c.diamonds);
    std::vector<std::string> calls;
    // Drops entries that begin with "collected", which the table does not list; the rest must
    // match in content and order.
    for (const auto& call : till.log.calls)
      if (call.rfind("collected", 0) != 0) calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
  }
  // The table checks money and calls; this part checks that the goods themselves arrive. One till
  // can pay for both purchases, 50 and 120 out of 1000 gold.
  Till till(shop, FreshSaveFile());
  till.Fund(1000, 0);
  bool ok = false;
  till.tm->BuyShopItem(&shop.stonePack, false, ok);
  EXPECT_EQ(till.bag->GetItemAmount(&shop.a.stone), 5);
  till.tm->BuyShopItem(&shop.lassoGoldEntry, false, ok);
  EXPECT_TRUE(till.data->IsSkinUnlocked(&shop.a.lassoGold));
}

TEST_F(Transactions, WhatCannotBeDeliveredIsRefusedWithoutChargeAndThePlayerIsToldWhy) {
  struct Case {
    const char* name;
    const ShopItemDataSO* entry;
    // A plain function pointer, so the lambdas in the table cannot capture and get the till and
    // shop as arguments.
    void (*setUp)(Till&, Shop&);
    bool notEnoughPanel;
    std::string toast;  // the warning; none when the not-enough panel says it
  };
  const Case cases[] = {
      {"a pack of a new kind for a full bag", &shop.stonePack,
       [](Till& t, Shop& s) {
         // The apple takes the only slot, so the stones have neither a free slot nor a stack of
         // their own to join.
         t.bag->SetMaxInventorySlot(1);
         t.bag->AddItem(&s.a.apple, 1);
       },
       false, "Your bag has no room for Stone. Nothing was charged."},
      {"a farm slot in shop mode", &shop.farmSlot, [](Till&, Shop&) {}, false,
       "Farm is unlocked on the ranch, not bought in the shop."},
      {"a gacha with an empty pool", &shop.emptyGacha, [](Till&, Shop&) {}, false,
       "Empty Gacha cannot be bought right now. Nothing was charged."},
      {"a single-copy skin already owned", &shop.lassoGoldEntry,
       [](Till& t, Shop& s) { t.data->UnlockSkin(&s.a.lassoGold); }, false,
       "You already own Golden Lasso. Nothing was charged."},
      {"a free ad entry whose items do not fit", &shop.adApples,
       [](Till& t, Shop& s) {
         // The same block with the kinds swapped: a stone holds the slot and the entry gives
         // apples. Being free does not exempt an entry from the room check.
         t.bag->SetMaxInventorySlot(1);
         t.bag->AddItem(&s.a.stone, 1);
       },
       false, "Your bag has no room for"},
      {"too little money", &shop.raptorEntry, [](Till& t, Shop&) { t.wallet->currentGold = 299; }, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Till till(shop, FreshSaveFile());
    till.Fund(1000, 10);
    c.setUp(till, shop);
    // The snapshot is taken after setUp, which may itself change gold, items or skins; only
    // changes made by the purchase should count.
    const int gold = till.wallet->currentGold;
    const auto items = till.bag->GetItemsToSave();
    const auto skins = till.data->playerSkins;
    // setUp can leave calls and warnings behind, so both records are emptied just before the
    // purchase.
    till.log.calls.clear();
    till.toasts->warningQueues.clear();
    bool ok = true;
    // Payment is in gold for all cases. The dino costs 300 against 299 in the wallet, one short,
    // and the 10 diamonds are not used instead although its diamond price is 4.
    till.tm->BuyShopItem(c.entry, false, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(till.wallet->currentGold, gold);
    EXPECT_EQ(till.wallet->currentDiamond, 10);
    EXPECT_EQ(till.bag->GetItemsToSave().size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(till.bag->GetItemsToSave()[i].amount, items[i].amount);
    // For the skin already owned, a second copy would show here as a higher amount.
    for (size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(till.data->playerSkins[i].amount, skins[i].amount);
    EXPECT_EQ(till.log.calls,
              c.notEnoughPanel ? std::vector<std::string>{"not enough panel"} : std::vector<std::string>{});
    const std::vector<std::string>& toasts = till.toasts->warningQueues;
    if (c.toast.empty()) {
      EXPECT_TRUE(toasts.empty());
    } else {
      // Fatal, so that toasts[0] is not read from an empty list.
      ASSERT_EQ(toasts.size(), 1u);
      // Compares only the start of the toast, so a case may leave out the end of the message, as
      // the ad entry does with the item name.
      EXPECT_EQ(toasts[0].rfind(c.toast, 0), 0u) << toasts[0];
    }
  }
}

// One till runs through all the steps, so each balance builds on the one before: 1000, 970 after
// the repair, 870 after the lasso, 570 after the slingshot. A step put in between shifts the later
// numbers.
TEST_F(Transactions, ToolRepairsAndLevelUpsPayOnlyForAChange) {
  Till till(shop, file);
  till.Fund(1000, 0);
  PlayerDataManager* d = till.data;
  d->slingshotMaxHealth = d->slingshotCurrentHealth = 100;
  d->lassoMaxHealth = d->lassoCurrentHealth = 20;
  d->slingshotRepairingCost = d->lassoRepairingCost = {CURRENCY_TYPE::GOLD, 30};

  // Full durability: nothing to repair, nothing paid.
  d->TransactionRepairSlingshot();
  d->TransactionRepairLasso();
  EXPECT_EQ(till.wallet->currentGold, 1000);

  // Only 5 points are missing, yet the full 30 is charged: the price is per repair, not per point.
  d->slingshotCurrentHealth = 95;
  d->TransactionRepairSlingshot();
  EXPECT_EQ(d->slingshotCurrentHealth, 100);
  EXPECT_EQ(till.wallet->currentGold, 970);

  // The lasso table has one price: one level-up, then the last level.
  d->TransactionUpgradeLasso();
  EXPECT_EQ(d->lassoLevel, 1);
  EXPECT_EQ(till.wallet->currentGold, 870);
  bool ok = true;
  // Calls the manager directly with a made-up price of 50, which the 870 gold would cover. The
  // refusal must therefore come from the level limit and not from the price table or the balance.
  till.tm->UpgradeLassoLevel({CURRENCY_TYPE::GOLD, 50}, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(d->lassoLevel, 1);
  EXPECT_EQ(till.wallet->currentGold, 870);

  // The slingshot table has two prices: 100, then 200, then the last level.
  d->TransactionUpgradeSlingshot();
  d->TransactionUpgradeSlingshot();
  EXPECT_EQ(d->slingshotLevel, 2);
  EXPECT_EQ(d->GetSlingshotBaseDamageLevel(), 11);
  EXPECT_EQ(till.wallet->currentGold, 570);
  till.tm->UpgradeSlingshotLevel({CURRENCY_TYPE::GOLD, 50}, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(d->slingshotLevel, 2);
  EXPECT_EQ(till.wallet->currentGold, 570);

  // Not enough money: the panel, no repair.
  d->lassoCurrentHealth = 5;
  till.wallet->currentGold = 10;
  till.log.calls.clear();
  till.tm->RepairLasso({CURRENCY_TYPE::GOLD, 30}, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(d->lassoCurrentHealth, 5);
  EXPECT_EQ(till.log.calls, std::vector<std::string>{"not enough panel"});
}

TEST_F(Transactions, ASaleNeedsTheItemsInTheBag) {
  Till till(shop, file);
  shop.a.stone.soldPrice = {CURRENCY_TYPE::GOLD, 7};
  till.bag->AddItem(&shop.a.stone, 3);
  // A sale is all or nothing: asking for 4 with 3 in the bag sells none, rather than the 3 that
  // are there.
  till.tm->SellItem(&shop.a.stone, 4);
  EXPECT_EQ(till.bag->GetItemAmount(&shop.a.stone), 3);
  EXPECT_EQ(till.wallet->currentGold, 0);
  till.tm->SellItem(&shop.a.stone, 2);
  EXPECT_EQ(till.bag->GetItemAmount(&shop.a.stone), 1);
  // The price is per piece: 2 stones at 7 make 14, in a wallet that was never funded.
  EXPECT_EQ(till.wallet->currentGold, 14);
}

// Buys in a child that dies by SIGKILL one frame later: the auto-save switch
// is off and the bag's throttle window is open, so only the purchase's own
// save can have put anything in the store.
void BuyAndGetKilled(Shop& shop, const std::filesystem::path& file, const ShopItemDataSO* entry) {
  // The child works on its own copy of the memory, so the save file is the only way its purchase
  // can reach the parent.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      Till till(shop, file);
      till.Fund(1000, 10);
      till.Run(4);  // the funding's throttled bag writes are done
      // Puts the funded 1000 gold in the store before the purchase, the balance that the refusal
      // test expects to find again.
      till.save->SaveCurrency(false);
      // This apple is still unsaved when the purchase starts, so finding it later shows that the
      // purchase's save wrote the whole bag and not just the bought item.
      till.bag->AddItem(&shop.a.apple, 1);  // opens the bag's throttle window
      till.Step();
      till.save->enableAutoSave = false;
      bool ok = false;
      till.tm->BuyShopItem(entry, false, ok);
      till.Step();  // the frame's writes are committed at its end
      // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save anything.
      raise(SIGKILL);
    }
    // Reached only if the signal did not end the child. It leaves without running the exit
    // handlers inherited from the parent, and the normal exit fails the WIFSIGNALED check.
    _exit(1);
  }
  int status = 0;
  // Waiting also makes sure the child is gone before the caller opens the same file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(Transactions, APaidPurchaseAndItsGoodsSurviveAKillTogether) {
  BuyAndGetKilled(shop, file, &shop.stonePack);
  Till after(shop, file);
  EXPECT_EQ(after.wallet->currentGold, 950);
  EXPECT_EQ(after.bag->GetItemAmount(&shop.a.stone), 5);
  // The apple comes from the helper, not from the purchase.
  EXPECT_EQ(after.bag->GetItemAmount(&shop.a.apple), 1);
}

TEST_F(Transactions, ARefusedPurchaseLeavesTheStoreAsItWasAfterAKill) {
  // The farm slot costs 100 and the child holds 1000 gold, so the refusal is due to the kind of
  // entry; a charge would leave 900 in the store.
  BuyAndGetKilled(shop, file, &shop.farmSlot);
  Till after(shop, file);
  EXPECT_EQ(after.wallet->currentGold, 1000);
  EXPECT_EQ(after.bag->GetItemAmount(&shop.a.stone), 0);
}

}  // namespace
