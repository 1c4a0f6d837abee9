// The daily-reward list by web days, refused when the day can't be counted
// or isn't on the list; and the rewarded ads through the scripted ad
// service: every outcome pays at most once, always ends the ad exactly
// once so the player's look returns, and failed loads come back.
#include <gtest/gtest.h>

#include "core/time/TimeManager.h"
#include "economy/AdManager.h"
#include "economy/AdsLauncher.h"
#include "economy/DailyRewardManager.h"
#include "economy/RewardedAdsButton.h"
#include "engine/ads/AdPresenter.h"
#include "tests/player/PlayerKit.h"

using namespace player_test;

namespace {

WebDateTime At(const char* text) { return *WebDateTime::Parse(text); }

struct Daily : ::testing::Test {
  Assets a;
  std::filesystem::path file = FreshSaveFile();
};

TEST_F(Daily, TodayIsCountedInWebDaysFromTheFirstGameAndRefusedWithoutAReadableDay) {
  Game g(a, file, /*withPlayer=*/false);
  TimeManager* time = g.world.CreateGameObject("time")->AddComponent<TimeManager>();
  auto* list = g.world.CreateGameObject("daily")->AddComponent<DailyRewardManager>();
  for (int day = 1; day <= 7; ++day) list->Rewards.push_back({{}, day, false, false});
  list->_currentDay = 2;

  const std::optional<WebDateTime> first = At("2024-05-01T10:00:00+07:00");
  const struct {
    const char* name;
    std::optional<WebDateTime> firstGame, now;
    int day;  // 0: refused, the day stays as it was
  } cases[] = {
      {"earlier the same day", first, At("2024-05-01T23:59:59+07:00"), 1},
      {"three days and two hours later", first, At("2024-05-04T12:00:00+07:00"), 4},
      {"six days later, given in another offset", first, At("2024-05-07T03:00:00Z"), 7},
      {"no web time yet", first, std::nullopt, 0},
      {"no first game stored", std::nullopt, At("2024-05-02T10:00:00+07:00"), 0},
      {"a clock set before the first game", first, At("2024-04-30T10:00:00+07:00"), 0},
      {"a day past the list", first, At("2024-05-09T10:00:00+07:00"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    time->_playerFirstGameTime = c.firstGame;
    time->_currentTime = c.now;
    const int before = list->CurrentDay();
    LogCapture log;
    list->DebugDailyReward();
    if (c.day == 0) {
      EXPECT_EQ(list->CurrentDay(), before);
      EXPECT_TRUE(log.Contains("DAILY REWARD REFUSED"));
      EXPECT_FALSE(log.Contains("OpenDailyReward"));
    } else {
      EXPECT_EQ(list->CurrentDay(), c.day);
      EXPECT_TRUE(log.Contains("PANEL TEMPLATE MISSING: OpenDailyReward"));  // the panel was asked for
    }
  }
}

TEST_F(Daily, OnlyTodaysEntryIsTakenAndOnlyOnce) {
  Game g(a, file, /*withPlayer=*/false);
  auto* list = g.world.CreateGameObject("daily")->AddComponent<DailyRewardManager>();
  for (int day = 1; day <= 3; ++day) list->Rewards.push_back({{}, day, false, false});
  list->_currentDay = 2;
  EXPECT_FALSE(list->TakeReward(list->Rewards[0]));
  EXPECT_TRUE(list->TakeReward(list->Rewards[1]));
  EXPECT_FALSE(list->TakeReward(list->Rewards[1]));
  EXPECT_TRUE(list->Rewards[1].IsAlreadyTaken);
  list->_currentDay = 9;  // a day the list does not have
  RewardStatus stray{{}, 9, false, false};
  EXPECT_FALSE(list->TakeReward(stray));
}

constexpr const char* kUnit = "test-rewarded";

// A scene with the ad front, a button that pays one gold per reward, and
// the player whose look the ads take.
struct AdScene : Game {
  AdManager* ads = nullptr;
  AdsLauncher* launcher = nullptr;
  RewardedAdsButton* button = nullptr;
  Button* clickable = nullptr;
  std::vector<std::string> events;

  explicit AdScene(const Assets& a, const std::filesystem::path& file) : Game(a, file, /*withPlayer=*/false) {
    GameObject* front = world.CreateGameObject("ads");
    front->SetActive(false);
    ads = front->AddComponent<AdManager>();
    ads->_rewardedAdUnitId = kUnit;
    ads->_intersitialAdUnitId = "test-interstitial";
    launcher = front->AddComponent<AdsLauncher>();
    launcher->adAdmob = ads;
    front->SetActive(true);
    GameObject* b = world.CreateGameObject("free gold");
    clickable = b->AddComponent<Button>();
    button = b->AddComponent<RewardedAdsButton>();
    button->btnRewardedAd = clickable;
    button->OnGotRewardEvent.Subscribe([this] {
      events.push_back("reward");
      wallet->AddCurrency(CURRENCY_TYPE::GOLD, 1);
    });
    MakePlayer();
    ads->OnAdsStared.Subscribe([this] { events.push_back("started"); });
    ads->OnAdsClosed.Subscribe([this] { events.push_back("closed"); });
    Step(3);  // initialised, then both ads loaded
  }
  AdScript& script() { return MobileAds::Of(world).script(); }
  bool Looking() const { return fpc->lookEnabled; }
};

struct Ads : ::testing::Test {
  Assets a;
  std::filesystem::path file = FreshSaveFile();
};

TEST_F(Ads, EveryOutcomePaysAtMostOnceEndsOnceAndGivesTheLookBack) {
  const struct {
    const char* name;
    ShowOutcome outcome;
    std::vector<std::string> events;
    int gold;
  } cases[] = {
      {"watched to the reward", ShowOutcome::RewardThenClose, {"started", "reward", "closed"}, 1},
      {"skipped before the reward", ShowOutcome::CloseWithoutReward, {"started", "closed"}, 0},
      {"failed to show", ShowOutcome::FailToShow, {"started", "closed"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdScene s(a, FreshSaveFile());
    ASSERT_TRUE(s.clickable->interactable);
    s.script().QueueShow(kUnit, c.outcome);
    s.button->PlayRewardedAd();
    EXPECT_FALSE(s.Looking());
    for (int frame = 0; frame < 10 && (s.events.empty() || s.events.back() != "closed"); ++frame) s.Step();
    EXPECT_EQ(s.events, c.events);
    EXPECT_EQ(s.wallet->currentGold, c.gold);
    s.Run(0.375f);
    EXPECT_FALSE(s.Looking());  // back 0.5 s after the frame the ad ended
    s.Run(0.25f);
    EXPECT_TRUE(s.Looking());
    // A fresh ad was loaded after this one ended: the button works again.
    EXPECT_TRUE(s.ads->CheckIfRewardedAdReady());
    EXPECT_TRUE(s.clickable->interactable);
    EXPECT_EQ(s.events, c.events);
  }
}

TEST_F(Ads, ALookStillComingBackWhenTheNextAdStartsStaysOff) {
  AdScene s(a, file);
  s.script().QueueShow(kUnit, ShowOutcome::CloseWithoutReward);
  s.button->PlayRewardedAd();
  s.Step(4);
  ASSERT_EQ(s.events.back(), "closed");
  ASSERT_TRUE(s.ads->CheckIfRewardedAdReady());
  s.script().defaultShow().outcome = ShowOutcome::RewardThenClose;
  AdPresenter::Of(s.world).scriptedSeconds = 2.0f;  // the second ad plays a while
  s.button->PlayRewardedAd();
  s.Run(1.0f);
  EXPECT_FALSE(s.Looking());  // the first ad's pending return was cancelled
  s.Run(2.0f);
  EXPECT_TRUE(s.Looking());
  EXPECT_EQ(s.events, (std::vector<std::string>{"started", "closed", "started", "reward", "closed"}));
}

TEST_F(Ads, AFailedLoadIsAskedAgainLaterAndTheButtonFollowsTheReadiness) {
  Assets assets;
  Game g(assets, file, /*withPlayer=*/false);
  MobileAds::Of(g.world).script().QueueLoadFailure(kUnit, 3, "No fill");
  MobileAds::Of(g.world).script().QueueLoadFailure(kUnit, 3, "No fill");
  GameObject* front = g.world.CreateGameObject("ads");
  front->SetActive(false);
  auto* ads = front->AddComponent<AdManager>();
  ads->_rewardedAdUnitId = kUnit;
  ads->_intersitialAdUnitId = "test-interstitial";
  auto* launcher = front->AddComponent<AdsLauncher>();
  launcher->adAdmob = ads;
  front->SetActive(true);
  GameObject* b = g.world.CreateGameObject("free gold");
  auto* clickable = b->AddComponent<Button>();
  auto* button = b->AddComponent<RewardedAdsButton>();
  button->btnRewardedAd = clickable;
  LogCapture log;
  g.Step(3);
  EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : "));
  EXPECT_FALSE(ads->CheckIfRewardedAdReady());
  EXPECT_FALSE(clickable->interactable);
  button->PlayRewardedAd();  // nothing to show: no ad, no reward
  EXPECT_FALSE(AdPresenter::Of(g.world).busy());

  g.Run(2.1f);  // the first retry, 2 s later, fails again
  EXPECT_EQ(log.Count("Rewarded ad failed to load"), 2);
  EXPECT_FLOAT_EQ(ads->NextRewardedRetrySeconds(), 8.0f);
  g.Run(3.8f);
  EXPECT_FALSE(clickable->interactable);
  g.Run(0.4f);  // 4 s after the second failure the load succeeds
  EXPECT_TRUE(ads->CheckIfRewardedAdReady());
  EXPECT_TRUE(clickable->interactable);
  EXPECT_FLOAT_EQ(ads->NextRewardedRetrySeconds(), AdManager::kFirstRetrySeconds);
}

TEST_F(Ads, BalancesAndPanelsShowNoInterstitial) {
  AdScene s(a, file);
  s.wallet->AddCurrency(CURRENCY_TYPE::GOLD, 5);
  s.wallet->AddCurrency(CURRENCY_TYPE::DIAMOND, 5);
  GeneralCanvasManager::instance->OnAnyPanelOpened.Invoke();
  s.Step(3);
  EXPECT_FALSE(AdPresenter::Of(s.world).busy());
  EXPECT_TRUE(s.events.empty());
  EXPECT_TRUE(s.Looking());
}

}  // namespace
