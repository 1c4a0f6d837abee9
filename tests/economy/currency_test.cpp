// Wallets and the currency hub: spending at the edges of the balance, the
// not-enough panel, refused negative amounts, 32-bit limits, the death
// penalty, load events and the display texts.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/save/SaveKeys.h"
#include "core/save/SaveManager.h"
#include "economy/CurrencyClass.h"
#include "economy/CurrencyManager.h"
#include "engine/runtime/Runtime.h"
#include "tests/economy/HubRecorder.h"

using namespace eng;

namespace {

// A wallet holding 100 gold with a real save store in a temporary file, a recorded canvas and a
// list of the change events. Tests read balances from the manager, and what was saved through
// StoredGold.
struct Wallet : ::testing::Test {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("dino_wallet_" + std::to_string(::getpid()) + ".db");
  World world;
  CallLog log;
  CurrencyManager* wallet = nullptr;
  std::vector<std::string> events;

  Wallet() {
    // A file left by an earlier process with the same id would bring its balances into the test,
    // so it goes before the store is opened.
    std::filesystem::remove(file);
    world.Service<SaveStore>().Open(file);
    GameObject* managers = world.CreateGameObject("managers");
    wallet = managers->AddComponent<CurrencyManager>();
    wallet->currentGold = 100;
    managers->AddComponent<SaveManager>();
    managers->AddComponent<RecordingCanvas>()->log = &log;
    world.Step(0.02f);
    // Subscribed after the first step, so whatever starting up raises stays out of the list and
    // tests begin with no events.
    wallet->OnGoldChanged.Subscribe([this](int v) { events.push_back("gold " + std::to_string(v)); });
    wallet->OnDiamondChanged.Subscribe([this](int v) { events.push_back("diamond " + std::to_string(v)); });
    wallet->OnPlayerPoinChanged.Subscribe([this](int v) { events.push_back("pp " + std::to_string(v)); });
    wallet->OnBattlePassPoinChanged.Subscribe([this](int v) { events.push_back("bp " + std::to_string(v)); });
  }
  ~Wallet() override { std::filesystem::remove(file); }
  // -1 means that nothing is stored, which keeps it apart from a stored balance of 0.
  int StoredGold() { return world.Service<SaveStore>().Load<int>(SaveKeys::kGold, -1); }
};

TEST_F(Wallet, SpendingAtBelowAndAboveTheBalance) {
  struct Case {
    int price;
    bool success;
    int goldAfter;
  };
  for (const Case& c : {Case{99, true, 1}, Case{100, true, 0}, Case{101, false, 100}}) {
    wallet->currentGold = 100;
    events.clear();
    log.calls.clear();
    // Starts as the opposite of the expected result, so the check fails if the call leaves the
    // flag untouched.
    bool ok = !c.success;
    CurrencyClass::SpendCurrency(Cost{CURRENCY_TYPE::GOLD, c.price}, ok);
    EXPECT_EQ(ok, c.success) << c.price;
    EXPECT_EQ(wallet->currentGold, c.goldAfter) << c.price;
    if (c.success) {
      EXPECT_EQ(events, std::vector<std::string>{"gold " + std::to_string(c.goldAfter)});
      EXPECT_EQ(log.Count("not enough panel"), 0);
      // The stored value is read after a frame has passed, which gives the save time to reach the
      // store.
      world.Step(0.02f);
      EXPECT_EQ(StoredGold(), c.goldAfter);
    } else {
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(log.Count("not enough panel"), 1);
    }
  }
}

TEST_F(Wallet, NegativeAmountsAreRefusedEverywhere) {
  LogCapture capture;
  bool ok = true;
  CurrencyClass::SpendCurrency(CURRENCY_TYPE::GOLD, -50, ok);
  EXPECT_FALSE(ok);
  wallet->AddCurrency(CURRENCY_TYPE::GOLD, -10);
  // Taking away -10 would add 10 if the sign were not checked, so the diamonds must still be 0
  // below.
  wallet->DecreaseCurrency(CURRENCY_TYPE::DIAMOND, -10);
  CurrencyClass::IncreaseCurrency(Cost{CURRENCY_TYPE::GOLD, -1});
  wallet->AddBattlePassPoin(-3);
  EXPECT_EQ(wallet->currentGold, 100);
  EXPECT_EQ(wallet->currentDiamond, 0);
  EXPECT_EQ(wallet->currentBattlePassPoin, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(log.Count("not enough panel"), 0);  // a refusal, not a lack of money
  EXPECT_FALSE(capture.Contains("SAVE Currency"));
}

TEST_F(Wallet, BalancesStopAtThe32BitLimits) {
  wallet->currentGold = INT_MAX - 5;
  wallet->AddCurrency(CURRENCY_TYPE::GOLD, 100);
  EXPECT_EQ(wallet->currentGold, INT_MAX);
  // Taking currency away directly does not ask whether the balance covers it: a balance may be
  // negative and stops at the lowest int instead of wrapping round.
  wallet->currentDiamond = INT_MIN + 1;
  wallet->DecreaseCurrency(CURRENCY_TYPE::DIAMOND, 10);
  EXPECT_EQ(wallet->currentDiamond, INT_MIN);
  // The true product is 4,900,000,000, beyond the int limit of 2,147,483,647, so the result is
  // held at the limit; the next line does the same below zero.
  EXPECT_EQ(CurrencyManager::SaturatingMul(70000, 70000), INT_MAX);
  EXPECT_EQ(CurrencyManager::SaturatingMul(-70000, 70000), INT_MIN);
  EXPECT_EQ(CurrencyManager::SaturatingMul(300, 7), 2100);
}

TEST_F(Wallet, DeathPenaltyRoundsHalfToEvenAndIsSaved) {
  struct Case {
    int gold;
    int left;
  };
  // The penalty is 5 percent, with halves going to the even number: 30 loses 1.5, rounded to 2,
  // and 50 loses 2.5, also rounded to 2. For 10 the 0.5 becomes 0, so nothing is lost; 999 loses
  // 49.95, rounded to 50.
  for (const Case& c : {Case{10, 10}, Case{30, 28}, Case{50, 48}, Case{70, 66}, Case{1000, 950}, Case{999, 949}}) {
    wallet->currentGold = c.gold;
    wallet->DeathPenalty();
    EXPECT_EQ(wallet->currentGold, c.left) << c.gold;
    world.Step(0.02f);
    EXPECT_EQ(StoredGold(), c.left) << c.gold;
  }
}

TEST_F(Wallet, LoadRaisesAllFourEventsInOrderEvenUnchanged) {
  // These are the balances the wallet already has, so the events come from the load itself and not
  // from a change.
  wallet->Load(100, 0, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"gold 100", "diamond 0", "pp 0", "bp 0"}));
}

TEST_F(Wallet, KindOutsideTheEnumChangesNothingButStillSaves) {
  LogCapture capture;
  auto bogus = static_cast<CURRENCY_TYPE>(7);
  wallet->AddCurrency(bogus, 5);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(capture.Contains("SAVE Currency"));
  bool ok = true;
  // Even a price of 0 is refused for an unknown kind, and unlike a negative amount this refusal
  // does open the not-enough panel.
  CurrencyClass::SpendCurrency(bogus, 0, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.Count("not enough panel"), 1);
  EXPECT_EQ(CurrencyClass::GetCurrencyIcon(Cost{bogus, 1}), "");
}

TEST(CurrencyText, DisplayTexts) {
  EXPECT_EQ(CurrencyClass::GetCurrencyString(CURRENCY_TYPE::GOLD, 1500), "TQ 1500");
  EXPECT_EQ(CurrencyClass::GetCurrencyString(CURRENCY_TYPE::DIAMOND, 0), "D 0");
  // Negative amounts are written as they are, sign included; formatting does not refuse them as
  // the wallet does.
  EXPECT_EQ(CurrencyClass::GetCurrencyString(Cost{CURRENCY_TYPE::PLAYER_POIN, -5}), "PP -5");
  // The value just past the three kinds used above gets the error text, and the amount is dropped.
  EXPECT_EQ(CurrencyClass::GetCurrencyString(static_cast<CURRENCY_TYPE>(3), 1), "ERROR CURRENCY STRING");
}

}  // namespace
