#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "app/Registration.h"
#include "core/save/SaveKeys.h"
#include "engine/i18n/Localization.h"
#include "quests/RedeemCodeManager.h"
#include "tests/player/PlayerKit.h"

namespace {

using namespace player_test;

RewardData Gold(int amount) {
  RewardData r;
  r.rewardType = REWARD_TYPE::CURRENCY;
  r.currencyReward = {CURRENCY_TYPE::GOLD, amount};
  return r;
}

struct Codes {
  RedeemCodeSO open, vip, empty, lasso;
  Codes(const Assets* a = nullptr) {
    open.id = open.ID = "code_open";
    open.redeemCode = "DINO2026";
    open.reward = {Gold(100)};
    vip.id = vip.ID = "code_vip";
    vip.redeemCode = "RANCHVIP";
    vip.isNeedToCheckPlayerName = true;
    vip.validPlayerNames = {"Ayu"};
    vip.reward = {Gold(50)};
    empty.id = empty.ID = "code_nothing";
    empty.redeemCode = "NOTHING";
    lasso.id = lasso.ID = "code_lasso";
    lasso.redeemCode = "GOLDLASSO";
    if (a) {
      RewardData skin;
      skin.rewardType = REWARD_TYPE::SKIN;
      skin.skinReward = &a->lassoGold;
      skin.amount = 1;
      lasso.reward = {Gold(20), skin};
    }
  }
};

// A run of the game with the redeem-code manager, against a save file.
struct RedeemRun {
  Game game;
  RedeemCodeManager* codes = nullptr;
  RedeemRun(const Assets& a, const Codes& c, const std::filesystem::path& file) : game(a, file, false) {
    Localization& loc = game.world.Service<Localization>();
    loc.AddTable("en", "Redeem",
                 {{"not_found", "Code not found"},
                  {"claimed", "Code already used"},
                  {"invalid_player", "This code is not for you"}});
    game.world.BeginConstruction();
    GameObject* go = game.world.CreateGameObject("redeem");
    codes = go->AddComponent<RedeemCodeManager>();
    codes->redeemCodeDatabase = {&c.open, &c.vip, &c.empty, &c.lasso};
    codes->codeNotFound = {"Redeem", "not_found"};
    codes->codeHasClaimed = {"Redeem", "claimed"};
    codes->codeInValidPlayer = {"Redeem", "invalid_player"};
    game.world.EndConstruction();
    // What the save manager's redeem step does at launch.
    if (game.store().KeyExists(SaveKeys::kRedeemCodes))
      codes->Load(game.store().Load<std::vector<RedeemCodeStatus>>(SaveKeys::kRedeemCodes));
    game.Step();
  }
  bool Try(const std::string& code) {
    bool ok = false;
    codes->TryToClaimRedeemCode(code, ok);
    return ok;
  }
  std::vector<std::string> Warnings() { return game.toasts->warningQueues; }
};

// The cases share one run and their order matters: "DINO2026" is accepted the first time and
// refused as used the second.
TEST(RedeemCodes, EachRefusalAndTheRedemptionAsTyped) {
  Assets a;
  Codes c;
  RedeemRun run(a, c, FreshSaveFile());
  // This name is not on the list of the name-bound code, so "RANCHVIP" is refused until the name
  // changes below.
  run.game.data->playerName = "Budi";
  struct Case {
    std::string typed;
    bool ok;
    const char* warning;
  };
  const Case cases[] = {
      {"", false, "Code not found"},
      {"dino2026", false, "Code not found"},   // letter case counts
      {" DINO2026", false, "Code not found"},  // nothing is trimmed
      {"DINO2026 ", false, "Code not found"},
      {"RANCHVIP", false, "This code is not for you"},
      {"DINO2026", true, nullptr},
      {"DINO2026", false, "Code already used"},
      {"NOTHING", true, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("'" + k.typed + "'");
    // Emptied for each case, so the comparison sees only the warnings of this attempt.
    run.game.toasts->warningQueues.clear();
    EXPECT_EQ(run.Try(k.typed), k.ok);
    if (k.warning)
      EXPECT_EQ(run.Warnings(), std::vector<std::string>{k.warning});
    else
      EXPECT_TRUE(run.Warnings().empty());
  }
  // One grant of 100 gold with one pop-up for it; the empty code shows none.
  EXPECT_EQ(run.game.wallet->GetCurrentGold(), 100);
  int popups = 0;
  // The search is pinned to position 0, so it counts the log entries that begin with "popup"; each
  // match adds 1.
  for (const auto& call : run.game.log.calls) popups += call.rfind("popup", 0) == 0;
  EXPECT_EQ(popups, 1);
  // The name-bound code stayed unclaimed and opens once the name is listed.
  run.game.data->playerName = "Ayu";
  EXPECT_TRUE(run.Try("RANCHVIP"));
  EXPECT_EQ(run.game.wallet->GetCurrentGold(), 150);
}

TEST(RedeemCodes, ACodeWhosePrizeCannotBeHandedOverStaysUnredeemedAndSaysWhy) {
  Assets a;
  a.lassoGold.skinNameLocalize = {"Skins", "lasso_gold"};
  Codes c(&a);
  RedeemRun run(a, c, FreshSaveFile());
  run.game.world.Service<Localization>().AddTable("en", "Skins", {{"lasso_gold", "Golden Lasso"}});
  run.game.data->UnlockSkin(&a.lassoGold);  // a lasso is owned once
  run.game.toasts->warningQueues.clear();
  EXPECT_FALSE(run.Try("GOLDLASSO"));
  EXPECT_EQ(run.Warnings(),
            std::vector<std::string>{"You already own Golden Lasso, so this reward cannot be claimed."});
  EXPECT_EQ(run.game.wallet->GetCurrentGold(), 0) << "no prize of the code is handed out";
  EXPECT_FALSE(run.codes->GetRedeemStatus("GOLDLASSO")->isClaimed);
}

TEST(RedeemCodes, TheClaimIsWrittenBeforeTheRewardAndHoldsAcrossARestart) {
  Assets a;
  Codes c;
  auto file = FreshSaveFile();
  {
    RedeemRun run(a, c, file);
    bool claimedWhenPaid = false;
    // The listener runs at the moment the gold changes and looks into the store, which catches the
    // order of the two steps: the claim must already be there when the reward is paid.
    run.game.wallet->OnGoldChanged.Subscribe([&](int) {
      auto saved = run.game.store().Load(SaveKeys::kRedeemCodes, std::vector<RedeemCodeStatus>{});
      for (const auto& s : saved) claimedWhenPaid |= s.codeID == "code_open" && s.isClaimed;
    });
    ASSERT_TRUE(run.Try("DINO2026"));
    EXPECT_TRUE(claimedWhenPaid);
    // The step lets the pending writes reach the file before this run is destroyed.
    run.game.Step();
  }
  RedeemRun again(a, c, file);
  EXPECT_FALSE(again.Try("DINO2026"));
  EXPECT_EQ(again.Warnings(), std::vector<std::string>{"Code already used"});
  EXPECT_EQ(again.game.wallet->GetCurrentGold(), 100);
  EXPECT_TRUE(again.Try("NOTHING"));  // the others start unclaimed
}

TEST(RedeemCodes, AnyTypedBytesAreJustNotFound) {
  Assets a;
  Codes c;
  RedeemRun run(a, c, FreshSaveFile());
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 rng(11);
  // The lengths go from a single byte up to 1048576, and the bytes may be anything, including
  // zeros and invalid UTF-8.
  for (size_t len : {1u, 7u, 4096u, 1u << 20}) {
    std::string typed(len, '\0');
    for (char& ch : typed) ch = static_cast<char>(rng() & 0xff);
    run.game.toasts->warningQueues.clear();
    EXPECT_FALSE(run.Try(typed));
    EXPECT_EQ(run.Warnings(), std::vector<std::string>{"Code not found"});
  }
  // The explicit length of 9 keeps the zero byte after the eight characters. A comparison that
  // stopped at the zero would take this for the real code.
  EXPECT_FALSE(run.Try(std::string("DINO2026\0", 9)));
}

// Every table here breaks one rule, and loading it must throw a ContentError whose text names the
// problem, or the entry it clashes with.
TEST(RedeemCodes, TheCodeTableRefusesEmptyAndDuplicateCodesAtLoad) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {R"([{"type": "RedeemCodeSO", "id": "a", "ID": "a", "redeemCode": ""}])", "cannot be empty"},
      {R"([{"type": "RedeemCodeSO", "id": "a", "ID": "", "redeemCode": "X"}])", "needs an ID"},
      {R"([{"type": "RedeemCodeSO", "id": "a", "ID": "a", "redeemCode": "X"},
           {"type": "RedeemCodeSO", "id": "b", "ID": "b", "redeemCode": "X"}])",
       "also the code of 'a'"},
      {R"([{"type": "RedeemCodeSO", "id": "a", "ID": "same", "redeemCode": "X"},
           {"type": "RedeemCodeSO", "id": "b", "ID": "same", "redeemCode": "Y"}])",
       "also the ID of 'a'"},
  };
  RegisterAllTypes();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    // A new world for each case brings its own asset database, so no code from an earlier table
    // can cause a clash.
    World world;
    auto dir = FreshSaveFile().parent_path();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // directory is loaded.
    std::ofstream(dir / "codes.json") << k.json;
    try {
      world.Service<AssetDatabase>().LoadDirectory(dir);
      // Reached only when the load did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(k.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
