// The economy on the game's own content: the battle-pass track has entries
// of every reward kind and pays one once its points are reached; each
// landed scene carries its gacha, ads and daily list, and bones that pay
// their points once, hidden and stored the moment they are picked.
#include <gtest/gtest.h>

#include <set>

#include "economy/AdsLauncher.h"
#include "economy/BattlePassManager.h"
#include "economy/BoneBattlePassManager.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "economy/GachaSystem.h"
#include "economy/RewardClass.h"
#include "player/WorldPickups.h"
#include "tests/scenario/OneRoad.h"

using namespace one_road;

namespace {

// Runs the full game on a folder of its own, waits for the home scene and then checks the shipped
// content through the live managers. One test claims the first battle-pass entry; the other tours
// three scenes through Travel and picks one bone in each. Payments are checked as differences from
// a value read just beforehand, because wallet totals carry on through the run. Scene objects are
// looked up again after each arrival.
bool Travel(Game& game, const char* portalId, const std::string& scene) {
  SceneHandlerManager* travel = SceneHandlerManager::Instance.get();
  const auto* portal = AssetDatabase::Get().Find<ScenePortalSO>(portalId);
  // A missing manager or an unknown portal id becomes false, which stops the caller at its ASSERT.
  if (!travel || !portal) return false;
  // ProcessToNextScene takes no argument, so the portal has to be set first.
  travel->SetNextScene(portal);
  travel->ProcessToNextScene();
  if (!game.RunUntil([&] { return game.scene() == scene; }, 10)) return false;
  // The new scene name alone does not count as arrival; another 2.5 s run before the caller looks
  // for objects.
  game.Run(2.5f);
  return true;
}

TEST(ShippedEconomy, TheTrackHasEveryRewardKindAndPaysOnceItsPointsAreReached) {
  const auto dir = FreshDir("dino_shipped_economy_track");
  Game game(dir);
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  BattlePassManager* pass = BattlePassManager::Instance.get();
  ASSERT_NE(pass, nullptr);
  ASSERT_EQ(pass->battlePassRewards.size(), pass->data.size());
  // Sets drop duplicates, so their sizes count distinct kinds. Currency types are collected only
  // from entries that pay currency.
  std::set<REWARD_TYPE> kinds;
  std::set<CURRENCY_TYPE> money;
  for (const auto& e : pass->data) {
    ASSERT_TRUE(e);
    kinds.insert(e->reward.rewardType);
    if (e->reward.isCurrency()) money.insert(e->reward.currencyReward.currencyType);
  }
  EXPECT_EQ(kinds.size(), 4u);
  EXPECT_GE(money.size(), 2u);

  const BattlePassDataSO* first = pass->data.front().get();
  CurrencyManager* wallet = CurrencyManager::instance.get();
  // Must fail before any points are added, so the first entry's requirement has to stay above the
  // starting points.
  EXPECT_FALSE(RewardClass::ClaimRewardBattlePass(first));
  wallet->AddBattlePassPoin(first->requirementToClaim);
  const int gold = wallet->currentGold;
  EXPECT_TRUE(RewardClass::ClaimRewardBattlePass(first));
  EXPECT_FALSE(RewardClass::ClaimRewardBattlePass(first));
  // Compared after both claims, so a second payment would show as a doubled difference. It reads
  // the entry's currency amount as gold, so the track's first entry must remain a gold reward.
  EXPECT_EQ(wallet->currentGold, gold + first->reward.currencyReward.amount);
  std::filesystem::remove_all(dir);
}

TEST(ShippedEconomy, EveryLandedSceneHasItsGachaAdsDailyListAndBonesThatPayOnce) {
  const auto dir = FreshDir("dino_shipped_economy_scenes");
  Game game(dir);
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  game.Run(2.5f);
  const struct {
    const char* portal;
    std::string scene;
  } scenes[] = {{"portal_hutan", "Hutan Scene"}, {"portal_danau", "Danau Scene"}, {"portal_home", "Parvo Scene"}};
  for (const auto& s : scenes) {
    SCOPED_TRACE(s.scene);
    ASSERT_TRUE(Travel(game, s.portal, s.scene));
    GachaSystem* gacha = game.world.FindObjectOfType<GachaSystem>(true);
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(gacha->cutSceneTelorDino);
    // The reference must be set while its object is inactive, so no egg shows on arrival.
    EXPECT_FALSE(gacha->cutSceneTelorDino->activeSelf());
    ASSERT_NE(AdsLauncher::instance.get(), nullptr);
    EXPECT_TRUE(AdsLauncher::instance->CheckIfRewardedAdReady());
    ASSERT_NE(DailyRewardManager::Instance.get(), nullptr);
    EXPECT_EQ(DailyRewardManager::Instance->Rewards.size(), 7u);

    BoneBattlePassManager* bones = game.world.FindObjectOfType<BoneBattlePassManager>(true);
    ASSERT_NE(bones, nullptr);
    ASSERT_TRUE(bones->sceneData);
    EXPECT_EQ(bones->sceneData->sceneName, s.scene);
    ASSERT_EQ(bones->bonesInScene.size(), 3u);
    // Taken after arrival, so the 20-unit limit is measured from where the player lands in this
    // scene.
    const Vec3 start = PlayerManager::instance->transform().position();
    for (const auto& b : bones->bonesInScene) {
      ASSERT_TRUE(b);
      EXPECT_TRUE(b->activeSelf());
      EXPECT_LT(Distance(b->transform().position(), start), 20.0f) << "a bone the player can find";
    }
    auto* bone = bones->bonesInScene[0]->GetComponent<PickableBoneBattlePassPoin>();
    ASSERT_NE(bone, nullptr);
    CurrencyManager* wallet = CurrencyManager::instance.get();
    // Bones from earlier scenes have already added points, so the total is read again for each
    // scene.
    const int points = wallet->currentBattlePassPoin;
    bone->Interact();
    game.Step();
    EXPECT_EQ(wallet->currentBattlePassPoin, points + bone->battlePassPoin);
    EXPECT_FALSE(bones->bonesInScene[0]->activeSelf());
    auto& store = game.world.Service<SaveStore>();
    // The flags follow the order of bonesInScene: only the first was picked, hence true, false,
    // false. The key includes the scene name, as in "bonesInHutan Scene", which keeps the scenes
    // apart. A missing key would load the empty default and fail the comparison.
    EXPECT_EQ(store.Load<std::vector<bool>>("bonesIn" + s.scene, {}), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(store.Load<int>(SaveKeys::kBattlePassPoin, 0), points + bone->battlePassPoin);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
