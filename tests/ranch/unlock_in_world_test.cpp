// Pens and farms bought in the world through the transaction manager: the
// price is paid and the slot opens with its first skin owned, both in the
// store at once whatever the auto-save switch says; a slot that cannot be
// opened costs nothing. A child process that buys and is killed by SIGKILL
// leaves a store where the payment and the open slot go together.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "economy/TransactionManager.h"
#include "player/PlayerDataManager.h"
#include "ranch/FarmEntity.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmHandler.h"
#include "tests/ranch/PenWorld.h"

using namespace eng;

namespace {

constexpr Cost kPrice{CURRENCY_TYPE::GOLD, 300};

struct Slots {
  PenContent pens;
  SkinDataSO_FarmProduction farmSkin;
  ShopItemDataSO_FarmSlot farm;
  FeedDataSO berries;
  SpeciesSet species;

  Slots() {
    SkinDataSO_Shelter* wood = pens.Skin("pen_wood", 1, 100, 0);
    pens.Slot("pen_a", 0, 3, wood);
    pens.Slot("pen_b", 1, 3, wood);
    berries.id = "berries";
    farmSkin.id = farmSkin.skinID = "farm_berries";
    farmSkin.foodToProduce = AssetRef<FeedDataSO>(&berries);
    farmSkin.productionMaxTime = 100;
    farmSkin.productionMaxAmount = 10;
    farm.id = farm.farmID = "farm_a";
    farm.farmEntityIndex = 0;
    farm.defaultSkinToGetWhenFirstUnlocked = AssetRef<SkinDataSO_FarmProduction>(&farmSkin);
  }
};

// One run of the ranch on a store folder: pen "pen_a" bought, "pen_b" and
// the farm still for sale, 1000 gold once funded.
struct Ranch : RanchWorld {
  ShelterEntityManager* pens = nullptr;
  FarmEntityManager* farms = nullptr;
  CurrencyManager* wallet = nullptr;
  PlayerDataManager* data = nullptr;
  TransactionManager* tm = nullptr;

  Ranch(const std::filesystem::path& dir, Slots& s, bool autoSave = true) : RanchWorld(dir, s.species) {
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
    world.BeginConstruction();
    save->enableAutoSave = autoSave;
    world.CreateGameObject("SceneHandlerManager")->AddComponent<SceneHandlerManager>();
    world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    pens = world.CreateGameObject("ShelterEntityManager")->AddComponent<ShelterEntityManager>();
    pens->shelterScene = AssetRef<ScenePortalSO>(&s.pens.home);
    for (size_t i = 0; i < s.pens.slots.size(); ++i) {
      ShelterRecord r;
      r.shelterIndex = AssetRef<ShopItemDataSO_ShelterSlot>(s.pens.slots[i].get());
      r.shelterIndexId = s.pens.slots[i]->shelterID;
      if (i == 0) {
        r.isUnlocked = true;
        r.skinShelterID = "pen_wood";
      }
      pens->shelterStatuses.push_back(r);
    }
    farms = world.CreateGameObject("FarmEntityManager")->AddComponent<FarmEntityManager>();
    farms->farmScene = AssetRef<ScenePortalSO>(&s.pens.home);
    FarmRecord f;
    f.farmIndex = AssetRef<ShopItemDataSO_FarmSlot>(&s.farm);
    f.farmIndexId = s.farm.farmID;
    farms->farmStatuses.push_back(f);
    auto* slotsDb = world.CreateGameObject("ShelterIndexDatabase")->AddComponent<ShelterIndexDatabase>();
    for (auto& slot : s.pens.slots) slotsDb->allShelterData.emplace_back(slot.get());
    world.CreateGameObject("FarmIndexDatabase")->AddComponent<FarmIndexDatabase>()->allItemData.emplace_back(&s.farm);
    auto* skinsDb = world.CreateGameObject("AllSkinDatabase")->AddComponent<AllSkinDatabase>();
    for (auto& skin : s.pens.skins) skinsDb->allItemData.emplace_back(skin.get());
    skinsDb->allItemData.emplace_back(&s.farmSkin);
    wallet = world.CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    data = world.CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
    world.CreateGameObject("PlayerProgressionManager")->AddComponent<PlayerProgressionManager>()->playerMaxExp =
        1000000;
    tm = world.CreateGameObject("TransactionManager")->AddComponent<TransactionManager>();
    world.EndConstruction();
    Step(15);  // the load and the pens' and farms' rebuild after a second
  }
  void Fund() {
    wallet->AddCurrency(CURRENCY_TYPE::GOLD, 1000);
    save->Save(true);
    Step();
  }
};

struct UnlockInWorld : ::testing::Test {
  Slots s;
  std::filesystem::path dir = FreshSaveDir("unlock_in_world");
  ~UnlockInWorld() override { std::filesystem::remove_all(dir); }
  const ShopItemDataSO* PenB() { return s.pens.slots[1].get(); }
};

TEST_F(UnlockInWorld, APenOrFarmBoughtInTheWorldIsPaidOpenedAndStoredWithItsPayment) {
  for (bool pen : {true, false}) {
    SCOPED_TRACE(pen ? "pen" : "farm");
    const auto runDir = FreshSaveDir("unlock_in_world_run");
    const ShopItemDataSO* entry = pen ? PenB() : static_cast<const ShopItemDataSO*>(&s.farm);
    const SkinDataSO* firstSkin = pen ? static_cast<const SkinDataSO*>(s.pens.skins[0].get()) : &s.farmSkin;
    {
      Ranch r(runDir, s, /*autoSave=*/false);
      r.Fund();
      bool ok = false;
      r.tm->UnlockItemInWorld(entry, kPrice, ok);
      EXPECT_TRUE(ok);
      EXPECT_EQ(r.wallet->currentGold, 700);
      EXPECT_TRUE(pen ? r.pens->shelterStatuses[1].isUnlocked : r.farms->farmStatuses[0].isUnlocked);
      EXPECT_TRUE(r.data->IsSkinUnlocked(firstSkin));
      r.Step();
    }
    // Written by the purchase itself: the auto-save switch was off.
    Ranch again(runDir, s, false);
    EXPECT_EQ(again.wallet->currentGold, 700);
    EXPECT_TRUE(pen ? again.pens->shelterStatuses[1].isUnlocked : again.farms->farmStatuses[0].isUnlocked);
    EXPECT_TRUE(again.data->IsSkinUnlocked(firstSkin));
    std::filesystem::remove_all(runDir);
  }
}

TEST_F(UnlockInWorld, ASlotThatCannotOpenOrMoneyShortCostsNothing) {
  struct Case {
    const char* name;
    const ShopItemDataSO* entry;
    int gold;
  };
  ShopItemDataSO_ShelterSlot unknown;
  unknown.id = unknown.shelterID = "pen_z";
  unknown.shelterEntityIndex = 7;
  const Case cases[] = {{"a pen already bought", s.pens.slots[0].get(), 1000},
                        {"a pen slot with no record", &unknown, 1000},
                        {"too little gold", PenB(), 299}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto runDir = FreshSaveDir("unlock_in_world_refused");
    Ranch r(runDir, s);
    r.wallet->currentGold = c.gold;
    const std::vector<SkinOwned> skins = r.data->playerSkins;
    bool ok = true;
    r.tm->UnlockItemInWorld(c.entry, kPrice, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(r.wallet->currentGold, c.gold);
    EXPECT_FALSE(r.pens->shelterStatuses[1].isUnlocked);
    ASSERT_EQ(r.data->playerSkins.size(), skins.size());
    for (size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(r.data->playerSkins[i].amount, skins[i].amount);
    std::filesystem::remove_all(runDir);
  }
}

// Buys in a child that is killed one frame later with the auto-save switch
// off: only the purchase's own writes can be in the store.
void BuyAndGetKilled(Slots& s, const std::filesystem::path& dir, const ShopItemDataSO* entry) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      Ranch r(dir, s);
      r.Fund();
      r.save->enableAutoSave = false;
      bool ok = false;
      r.tm->UnlockItemInWorld(entry, kPrice, ok);
      r.Step();  // the frame's writes are committed at its end
      raise(SIGKILL);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(UnlockInWorld, AKillRightAfterTheUnlockKeepsThePaymentAndTheOpenPenTogether) {
  BuyAndGetKilled(s, dir, PenB());
  Ranch after(dir, s);
  EXPECT_EQ(after.wallet->currentGold, 700);
  EXPECT_TRUE(after.pens->shelterStatuses[1].isUnlocked);
  EXPECT_EQ(after.pens->shelterStatuses[1].skinShelterID, "pen_wood");
}

TEST_F(UnlockInWorld, AKillRightAfterARefusedUnlockLeavesTheStoreAsItWas) {
  BuyAndGetKilled(s, dir, s.pens.slots[0].get());
  Ranch after(dir, s);
  EXPECT_EQ(after.wallet->currentGold, 1000);
  EXPECT_FALSE(after.pens->shelterStatuses[1].isUnlocked);
}

}  // namespace
