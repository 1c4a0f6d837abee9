// The battle pass and the bones that fill it: entries claimable on points
// alone and only once, claims and their prizes in the store at once, bones
// hidden once picked, and a picked bone's points kept with its flag, also
// when the game is killed right after the pick.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/save/SaveKeys.h"
#include "economy/BattlePassManager.h"
#include "economy/BoneBattlePassManager.h"
#include "economy/RewardClass.h"
#include "economy/TransactionManager.h"
#include "player/WorldPickups.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

struct Track {
  Assets a;
  DinoDataSO raptor;
  BattlePassDataSO gold50, stones100, raptor150, exactly120;
  ScenePortalSO hutan;

  Track() {
    raptor.id = "raptor";
    Entry(gold50, "bp_gold_50", 50, REWARD_TYPE::CURRENCY);
    gold50.reward.currencyReward = {CURRENCY_TYPE::GOLD, 30};
    gold50.reward.amount = 1;
    Entry(stones100, "bp_stones_100", 100, REWARD_TYPE::ITEM);
    stones100.reward.itemReward = &a.stone;
    stones100.reward.amount = 3;
    Entry(raptor150, "bp_raptor_150", 150, REWARD_TYPE::DINO);
    raptor150.reward.dinoReward = &raptor;
    raptor150.reward.amount = 1;
    Entry(exactly120, "bp_skin_120", 120, REWARD_TYPE::SKIN);
    exactly120.reward.skinReward = &a.lassoGold;
    exactly120.reward.amount = 1;
    hutan.id = "hutan";
    hutan.sceneName = "Hutan Scene";
  }
  static void Entry(BattlePassDataSO& e, const char* id, int points, REWARD_TYPE kind) {
    e.id = id;
    e.battlePassID = id;
    e.requirementToClaim = points;
    e.reward.rewardType = kind;
  }
};

// A run of the game with the battle pass among the managers the save
// manager loads, a transaction manager, and a scene of three bones.
struct Session : Game {
  BattlePassManager* pass = nullptr;
  TransactionManager* tm = nullptr;
  BoneBattlePassManager* bones = nullptr;
  std::vector<PickableBoneBattlePassPoin*> bone;

  Session(Track& t, const std::filesystem::path& file)
      : Game(t.a, file, /*withPlayer=*/false, [&t](World& w) {
          GameObject* go = w.CreateGameObject("battle pass");
          go->SetActive(false);
          auto* track = go->AddComponent<BattlePassManager>();
          for (const BattlePassDataSO* e : {&t.gold50, &t.stones100, &t.exactly120, &t.raptor150})
            track->data.emplace_back(e);
          go->SetActive(true);
          w.CreateGameObject("transactions")->AddComponent<TransactionManager>();
        }) {
    pass = BattlePassManager::Instance.get();
    tm = TransactionManager::instance.get();
    GameObject* manager = world.CreateGameObject("bones");
    manager->SetActive(false);
    bones = manager->AddComponent<BoneBattlePassManager>();
    bones->sceneData = &t.hutan;
    for (int points : {5, 7, 11}) {
      GameObject* b = world.CreateGameObject("bone");
      bone.push_back(b->AddComponent<PickableBoneBattlePassPoin>());
      bone.back()->battlePassPoin = points;
      bones->bonesInScene.emplace_back(b);
    }
    manager->SetActive(true);
    Step();
    log.calls.clear();
  }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (auto* b : bone) out.push_back(b->gameObject()->activeSelf());
    return out;
  }
  std::vector<bool> StoredFlags() { return store().Load<std::vector<bool>>("bonesInHutan Scene", {}); }
};

struct BattlePass : ::testing::Test {
  Track t;
  std::filesystem::path file = FreshSaveFile();
};

TEST_F(BattlePass, EntriesAreClaimedOnPointsAloneAndEachOnlyOnce) {
  Session r(t, file);
  r.wallet->AddBattlePassPoin(120);
  const struct {
    const BattlePassDataSO* entry;
    bool claimed;
    const char* why;
  } cases[] = {
      {&t.gold50, true, "below the points"},       {&t.stones100, true, "below the points"},
      {&t.exactly120, true, "exactly the points"}, {&t.raptor150, false, "30 points short"},
      {&t.gold50, false, "claimed already"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry->battlePassID) + ": " + c.why);
    EXPECT_EQ(RewardClass::ClaimRewardBattlePass(c.entry), c.claimed);
    EXPECT_EQ(r.pass->IsClaimed(c.entry), c.entry != &t.raptor150);
  }
  EXPECT_EQ(r.wallet->currentBattlePassPoin, 120);  // a threshold, never spent
  EXPECT_EQ(r.wallet->currentGold, 30);             // the gold entry paid once
  EXPECT_EQ(r.bag->GetItemAmount(&t.a.stone), 3);
  EXPECT_EQ(r.log.Count("add dino"), 0);
  ASSERT_NE(r.data->GetSkinOwned(&t.a.lassoGold), nullptr);

  // One point short of the last entry changes nothing; the next point does.
  r.wallet->AddBattlePassPoin(29);
  EXPECT_FALSE(RewardClass::ClaimRewardBattlePass(&t.raptor150));
  EXPECT_EQ(r.log.Count("add dino"), 0);
  r.wallet->AddBattlePassPoin(1);
  EXPECT_TRUE(RewardClass::ClaimRewardBattlePass(&t.raptor150));
  EXPECT_EQ(r.log.Count("add dino raptor"), 1);
}

TEST_F(BattlePass, AnEntryWhosePrizeCannotBeHandedOverIsNotMarkedAndThePlayerIsToldWhy) {
  t.a.lassoGold.skinNameLocalize = {"Skins", "lasso_gold"};
  Session r(t, file);
  r.data->UnlockSkin(&t.a.lassoGold);  // bought in the shop before; a lasso is owned once
  r.wallet->AddBattlePassPoin(120);
  r.toasts->warningQueues.clear();
  EXPECT_FALSE(RewardClass::ClaimRewardBattlePass(&t.exactly120));
  EXPECT_FALSE(r.pass->IsClaimed(&t.exactly120));
  EXPECT_EQ(r.toasts->warningQueues,
            std::vector<std::string>{"You already own Golden Lasso, so this reward cannot be claimed."});
  // Other entries are claimed as before.
  EXPECT_TRUE(RewardClass::ClaimRewardBattlePass(&t.gold50));
}

TEST_F(BattlePass, ClaimsComeBackClaimedInTheNextRun) {
  {
    Session r(t, file);
    r.wallet->AddBattlePassPoin(60);
    r.save->enableAutoSave = false;
    ASSERT_TRUE(RewardClass::ClaimRewardBattlePass(&t.gold50));
    r.Step();
  }
  Session next(t, file);
  EXPECT_TRUE(next.pass->IsClaimed(&t.gold50));
  EXPECT_FALSE(next.pass->IsClaimed(&t.stones100));
  EXPECT_EQ(next.wallet->currentGold, 30);
  EXPECT_FALSE(RewardClass::ClaimRewardBattlePass(&t.gold50));
  EXPECT_EQ(next.wallet->currentGold, 30);
}

TEST_F(BattlePass, BonesShowFromTheStoredFlagsAndAPickIsStoredAtOnce) {
  const struct {
    const char* name;
    std::vector<bool> stored;
    std::vector<bool> shown;
  } cases[] = {
      {"nothing stored", {}, {true, true, true}},
      {"two flags for three bones", {true, false}, {false, true, true}},
      {"more flags than bones", {false, true, false, true}, {true, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = FreshSaveFile();
    if (!c.stored.empty()) {
      SaveStore s(f);
      s.Save("bonesInHutan Scene", c.stored);
      s.Flush();
    }
    Session r(t, f);
    EXPECT_EQ(r.Shown(), c.shown);
  }
  auto f = FreshSaveFile();
  {
    SaveStore s(f);
    s.Save("bonesInHutan Scene", std::vector<bool>{true, false});
    s.Flush();
  }
  Session r(t, f);
  r.bone[2]->Interact();
  EXPECT_EQ(r.Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(r.StoredFlags(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(r.wallet->currentBattlePassPoin, 11);
}

// Picks the middle bone (7 points) in a child with automatic saves off,
// lets the frame's write happen and kills the child at once.
void PickABoneAndGetKilled(Track& t, const std::filesystem::path& file) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      Session r(t, file);
      r.save->enableAutoSave = false;
      r.bone[1]->Interact();
      r.Step();
      raise(SIGKILL);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(BattlePass, APickedBonesPointsSurviveAKillRightAfterThePick) {
  PickABoneAndGetKilled(t, file);
  Session after(t, file);
  EXPECT_EQ(after.wallet->currentBattlePassPoin, 7);
  EXPECT_EQ(after.Shown(), (std::vector<bool>{true, false, true}));
  // The bone cannot pay twice: it is hidden and stays picked.
  EXPECT_EQ(after.StoredFlags(), (std::vector<bool>{false, true, false}));
}

}  // namespace
