// Granting rewards: who receives each kind, how often, and when the pop-up
// shows, in the order the hubs see it.
#include <gtest/gtest.h>

#include "core/data/SkinKinds.h"
#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"
#include "economy/RewardClass.h"
#include "engine/runtime/Runtime.h"
#include "player/InventoryManager.h"
#include "player/PlayerDataManager.h"
#include "tests/economy/HubRecorder.h"

using namespace eng;

namespace {

// Puts a real wallet, bag and player-data manager in a small world and feeds rewards to
// RewardClass's static functions. The recording canvas, the recording engines and the event
// subscriptions append to one CallLog, so a test can compare the full order of effects as a list
// of strings. State the log does not carry, such as stack sizes and skin counts, is read from the
// managers. Setup ends by clearing the log, so a test starts from an empty one.
struct Rewards : ::testing::Test {
  World world;
  CallLog log;
  ItemData apple;
  DinoDataSO raptor;
  SkinDataSO_Lasso lassoSkin;
  SkinDataSO_Shelter penSkin;
  CurrencyManager* wallet = nullptr;
  InventoryManager* bag = nullptr;
  PlayerDataManager* data = nullptr;

  Rewards() {
    apple.id = "apple";
    raptor.id = "raptor";
    raptor.dinoName = "Raptor";
    lassoSkin.id = "lasso_gold";
    penSkin.id = "pen_wood";
    GameObject* managers = world.CreateGameObject("managers");
    wallet = managers->AddComponent<CurrencyManager>();
    wallet->iconGold = "gold.png";
    wallet->iconDiamond = "diamond.png";
    wallet->iconPlayerPoint = "pp.png";
    bag = managers->AddComponent<InventoryManager>();
    data = managers->AddComponent<PlayerDataManager>();
    // The casts give the braced list a single element type; two different derived pointers would
    // not deduce one. The skin test dereferences what GetSkinOwned returns, so both skins get a
    // record here.
    for (const SkinDataSO* s : {static_cast<const SkinDataSO*>(&lassoSkin), static_cast<const SkinDataSO*>(&penSkin)}) {
      SkinOwned r;
      r.skinData = AssetRef<SkinDataSO>(s);
      r.skinID = s->id;
      data->playerSkins.push_back(r);
    }
    managers->AddComponent<RecordingCanvas>()->log = &log;
    managers->AddComponent<RecordingEngines>()->log = &log;
    world.Step(0.02f);
    // These share the log with the recorders, so the order of a pop-up, a bag change and a grant
    // is checked too, not just that they happened.
    bag->OnAnyItemChanged.Subscribe([this] { log.calls.push_back("bag changed"); });
    wallet->OnGoldChanged.Subscribe([this](int v) { log.calls.push_back("gold " + std::to_string(v)); });
    log.calls.clear();
  }

  // Fills all four payloads whatever the type, so only rewardType selects what is granted; a wrong
  // branch would leave its own trace in the log. The money is a fixed 100 gold, separate from
  // amount.
  RewardData Reward(REWARD_TYPE type, int amount) {
    RewardData r;
    r.rewardType = type;
    r.amount = amount;
    r.currencyReward = {CURRENCY_TYPE::GOLD, 100};
    r.itemReward = AssetRef<ItemData>(&apple);
    r.dinoReward = AssetRef<DinoDataSO>(&raptor);
    r.skinReward = AssetRef<SkinDataSO>(&lassoSkin);
    return r;
  }
};

TEST_F(Rewards, EachKindIsGrantedAndShownAsSpecified) {
  struct Case {
    const char* name;
    REWARD_TYPE type;
    int amount;
    std::vector<std::string> calls;
  };
  // Amount 5 on the money case still pays 100, not 500. Item x3 logs seven calls: one pop-up, then
  // three pairs of bag change and collection. At x0 the pop-up remains and the pairs vanish.
  const std::vector<Case> cases = {
      {"money: no pop-up, the cost once whatever the amount", REWARD_TYPE::CURRENCY, 5, {"gold 100", "earn TQ 100"}},
      {"item x3: one pop-up, three single additions",
       REWARD_TYPE::ITEM,
       3,
       {"popup ITEM x3", "bag changed", "collected apple 1", "bag changed", "collected apple 1", "bag changed",
        "collected apple 1"}},
      {"item x0: the pop-up only", REWARD_TYPE::ITEM, 0, {"popup ITEM x0"}},
      {"dino x2: two new owned dinos", REWARD_TYPE::DINO, 2, {"popup DINO x2", "add dino raptor", "add dino raptor"}},
  };
  for (const Case& c : cases) {
    wallet->currentGold = 0;
    bag->ClearItemWARNING();
    // Cleared after the wallet and bag resets, so nothing they log counts towards the case.
    log.calls.clear();
    RewardClass::GetReward(Reward(c.type, c.amount));
    EXPECT_EQ(log.calls, c.calls) << c.name;
  }
  // The bag was emptied before the dino case, whose reward also carries the apple in its unused
  // item field.
  EXPECT_EQ(bag->GetItemAmount(&apple), 0);  // the last case added nothing
}

TEST_F(Rewards, ItemRewardsLandInOneStack) {
  RewardClass::GetReward(&apple, 3);
  EXPECT_EQ(bag->GetItemAmount(&apple), 3);
  EXPECT_EQ(bag->playerItem.size(), 1u);
}

TEST_F(Rewards, SingleCopySkinsStayAtOneCountableSkinsCountUp) {
  RewardClass::GetReward(&lassoSkin, 2);
  RewardClass::GetReward(&penSkin, 2);
  EXPECT_TRUE(data->GetSkinOwned(&lassoSkin)->isOwned);
  EXPECT_EQ(data->GetSkinOwned(&lassoSkin)->amount, 1);
  EXPECT_EQ(data->GetSkinOwned(&penSkin)->amount, 2);
}

// The other payloads stay filled, so this also shows that a missing item is not replaced by one of
// them. The log must lack even the pop-up, which otherwise comes before the item is added.
TEST_F(Rewards, ARewardWithoutItsAssetIsNeitherShownNorGranted) {
  LogCapture capture;
  RewardData r = Reward(REWARD_TYPE::ITEM, 2);
  r.itemReward = AssetRef<ItemData>();
  RewardClass::GetReward(r);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_TRUE(bag->playerItem.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "REWARD ITEM HAS NO PRIZE SET"));
}

// Covers the overloads for a cost, an asset and a plain name with an icon. The exact comparison of
// the log also rules out a gold change or an added dino.
TEST_F(Rewards, PopUpOnlyFormsGrantNothing) {
  RewardClass::GetRewardOnlyUINoData(Cost{CURRENCY_TYPE::GOLD, 40}, 1);
  RewardClass::GetRewardOnlyUINoData(&raptor, 1);
  RewardClass::GetRewardOnlyUINoData("Chest", "chest.png", 2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"popup CURRENCY x1", "popup DINO x1", "popup Chest chest.png x2"}));
  EXPECT_EQ(wallet->currentGold, 0);
}

// A currency reward displays the amount inside its cost, 30 here, although the reward's own amount
// is 1; an item displays the reward's amount, 4. A dino is named by dinoName, not by its id.
TEST_F(Rewards, DisplayAmountNameAndIcon) {
  RewardData diamonds = Reward(REWARD_TYPE::CURRENCY, 1);
  diamonds.currencyReward = {CURRENCY_TYPE::DIAMOND, 30};
  EXPECT_EQ(RewardClass::GetRewardAmount(diamonds), 30);
  EXPECT_EQ(RewardClass::GetRewardName(diamonds), "D 30");
  EXPECT_EQ(RewardClass::GetRewardIcon(diamonds), "diamond.png");
  EXPECT_EQ(RewardClass::GetRewardAmount(Reward(REWARD_TYPE::ITEM, 4)), 4);
  EXPECT_EQ(RewardClass::GetRewardName(Reward(REWARD_TYPE::DINO, 1)), "Raptor");

  // Player points show the gold icon in rewards but their own in the wallet.
  RewardData points = Reward(REWARD_TYPE::CURRENCY, 1);
  points.currencyReward = {CURRENCY_TYPE::PLAYER_POIN, 2};
  EXPECT_EQ(RewardClass::GetRewardIcon(points), "gold.png");
  EXPECT_EQ(CurrencyClass::GetCurrencyIcon(points.currencyReward), "pp.png");
}

}  // namespace
