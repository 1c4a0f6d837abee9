// Every claim of the game, on the game's own content, made in a child
// process that is killed with SIGKILL right after it: a fresh run of the
// game finds the claim's mark together with its reward, or neither. Each
// claim runs with automatic saves on and off, while the throttled areas
// (bag, owned dinos, quests, achievements) are inside their save windows,
// and the child dies either in the claim's own frame or just after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/data/SkinKinds.h"
#include "devtools/Currency.h"
#include "economy/BattlePassManager.h"
#include "economy/RewardClass.h"
#include "player/PlayerDataManager.h"
#include "quests/AchievementClass.h"
#include "quests/QuestClass.h"
#include "quests/RedeemCodeManager.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/save/SaveHome.h"

using namespace eng;
using namespace save_test;

namespace {

// What a claim may pay into, as the prepared save holds it.
struct Before {
  int gold = 0, diamond = 0, battlePassPoin = 0, berries = 0;
  size_t dinos = 0;
  explicit Before(Home& h)
      : gold(h.wallet().currentGold),
        diamond(h.wallet().currentDiamond),
        battlePassPoin(h.wallet().currentBattlePassPoin),
        berries(h.Berries()),
        dinos(PlayerDinoManager::instance->dinos.size()) {}
  Before() = default;
};

struct Found {
  bool mark = false;
  bool reward = false;
};

struct ClaimRow {
  const char* name;
  void (*prepare)(Home&);  // makes the claim possible; saved by the caller
  void (*claim)(Home&);
  Found (*find)(Home&, const Before&);
};

const ClaimRow kClaims[] = {
    {"PenGold", [](Home& h) { h.Pen().amountProduced = 8; }, [](Home& h) { h.Pen().Claim(nullptr); },
     [](Home& h, const Before& b) {
       return Found{h.Pen().amountProduced == 0, h.wallet().currentGold == b.gold + 8};
     }},
    {"FarmFood",
     [](Home& h) {
       h.Farm().Unlock();
       h.Farm().SetSkin(AssetOf<SkinDataSO_FarmProduction>("farm_berries"), false);
       h.Farm().amountProduced = 3;
     },
     [](Home& h) { h.Farm().Claim(); },
     [](Home& h, const Before& b) {
       return Found{h.Farm().amountProduced == 0, h.Berries() == b.berries + 3};
     }},
    {"IncubatorHatch",
     [](Home& h) {
       EggIncubatorDatabase::Instance->AddEggIncubator(AssetOf<SkinDataSO>("incubator_basic"), Vec3(4, 0, 4));
       EggIncubator* incubator = h.Incubator()->eggIncubator.get();
       incubator->SetIncubateEgg(AssetOf<EggDataSO>("egg_common"));
       incubator->incubationTimeLeft = 0;
       EggIncubatorDatabase::Instance->OnIncubatorChanged(incubator->eggIncubatorIndex);
       EggIncubatorDatabase::Instance->Save();
     },
     [](Home& h) { h.Incubator()->eggIncubator->Interact(); },
     [](Home& h, const Before& b) {
       return Found{h.Incubator() && h.Incubator()->eggID.empty(),
                    PlayerDinoManager::instance->dinos.size() == b.dinos + 1};
     }},
    {"Quest",
     [](Home& h) {
       h.Quest().isActive = true;
       h.Quest().CompleteQuest();
     },
     [](Home&) { QuestClass::ClaimQuestReward(AssetOf<QuestDataSO>("misi6KasihMakanDino")); },
     [](Home& h, const Before& b) {
       return Found{h.Quest().isClaimed, h.Berries() == b.berries + 5};
     }},
    {"Achievement",
     [](Home& h) {
       h.Achievement().isActive = true;
       h.Achievement().Complete();
     },
     [](Home& h) { AchievementClass::Claimed(&h.Achievement()); },
     [](Home& h, const Before& b) {
       return Found{h.Achievement().isClaimed, h.wallet().currentGold == b.gold + 200};
     }},
    {"BattlePass", [](Home& h) { h.wallet().AddBattlePassPoin(10); },
     [](Home&) { RewardClass::ClaimRewardBattlePass(AssetOf<BattlePassDataSO>("bp_02_berries")); },
     [](Home& h, const Before& b) {
       return Found{BattlePassManager::Instance->IsClaimed(AssetOf<BattlePassDataSO>("bp_02_berries")),
                    h.Berries() == b.berries + 5};
     }},
    {"BonePickup", [](Home&) {}, [](Home& h) { h.Bone()->Interact(); },
     [](Home& h, const Before& b) {
       const std::vector<bool> flags = h.BoneFlags();
       return Found{std::find(flags.begin(), flags.end(), true) != flags.end(),
                    h.wallet().currentBattlePassPoin == b.battlePassPoin + 5};
     }},
    {"RedeemCode", [](Home&) { PlayerDataManager::instance->SetPlayerName("Ayu"); },
     [](Home&) {
       bool ok = false;
       RedeemCodeManager::Instance->TryToClaimRedeemCode("PARVOVIP", ok);
     },
     [](Home& h, const Before& b) {
       return Found{!RedeemCodeManager::Instance->CheckIfCodeNeverClaimed("PARVOVIP"),
                    h.wallet().currentDiamond == b.diamond + 20 && h.Berries() == b.berries + 5};
     }},
    // The stand-alone prototype keeps its own wallet and file.
    {"LoginRewardPrototype", [](Home&) {},
     [](Home&) {
       Currency::Reset();
       Currency::LoadData();
       Currency::ClaimDailyRewards();
     },
     [](Home&, const Before&) {
       Currency::Reset();
       Currency::LoadData();
       return Found{Currency::day == 1, Currency::currentMoney == 100};
     }},
};

struct ClaimCase {
  const ClaimRow* row;
  bool autoSave;
  bool killedInItsFrame;  // else just after the frame's write
};

std::string CaseName(const ::testing::TestParamInfo<ClaimCase>& info) {
  const ClaimCase& c = info.param;
  return std::string(c.row->name) + (c.autoSave ? "_AutoSaveOn" : "_AutoSaveOff") +
         (c.killedInItsFrame ? "_KilledInItsFrame" : "_KilledAfterItsFrame");
}

void PrintTo(const ClaimCase& c, std::ostream* os) { *os << CaseName({c, 0}); }

std::vector<ClaimCase> AllCases() {
  std::vector<ClaimCase> cases;
  for (const ClaimRow& row : kClaims)
    for (bool autoSave : {true, false})
      for (bool inFrame : {false, true}) cases.push_back({&row, autoSave, inFrame});
  return cases;
}

[[noreturn]] void ChildFails(const char* claim, const char* why) {
  std::fprintf(stderr, "claim %s: %s\n", claim, why);
  _exit(2);
}

// The child: claims with the bag's, the dinos', the quests' and the
// achievements' windows open, then dies.
void ClaimAndGetKilled(const ClaimCase& c, const std::filesystem::path& dir, const Before& before) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      Home h(dir);
      h.save().Save(true);  // writes every area and opens the four windows
      h.game.Step();
      h.save().enableAutoSave = c.autoSave;
      c.row->claim(h);
      const Found inMemory = c.row->find(h, before);
      if (!inMemory.mark || !inMemory.reward) ChildFails(c.row->name, "the claim did not happen");
      if (!c.killedInItsFrame) h.game.Step();  // its writes are committed at the frame's end
      raise(SIGKILL);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended otherwise: " << status;
}

class AClaimKilledRightAfter : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(AClaimKilledRightAfter, LeavesItsMarkWithItsRewardOrNeither) {
  const ClaimCase& c = GetParam();
  const auto dir = FreshSaveDir(CaseName({c, 0}));
  Before before;
  {
    Home h(dir);
    c.row->prepare(h);
    h.save().Save(false);
    h.game.Run(3.5f);  // every window closed, every queued write done
    before = Before(h);
  }
  ClaimAndGetKilled(c, dir, before);
  ASSERT_FALSE(HasFatalFailure());
  Home after(dir);
  const Found found = c.row->find(after, before);
  EXPECT_EQ(found.mark, found.reward) << "mark " << found.mark << ", reward " << found.reward;
  if (!c.killedInItsFrame) {
    EXPECT_TRUE(found.mark && found.reward) << "the claim's frame was written";
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryClaim, AClaimKilledRightAfter, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
