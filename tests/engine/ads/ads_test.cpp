/*
 * Drives two ad interfaces, one keyed by ad unit and one by placement, and checks which callbacks
 * arrive and in what order. Requests take effect when the world steps, so a test makes its calls,
 * runs frames and then compares the lines its callbacks recorded. Outcomes are queued per id in a
 * script before the load or show that uses them; with nothing queued, loads and shows succeed.
 * Both interfaces show through an AdPresenter, which either plays the script or, in interactive
 * mode, counts down and waits to be closed. The last test covers the settings file and its
 * defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ads/AdsSettings.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/PlacementAds.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

constexpr float kDt = 0.1f;
const std::string kUnit = "unit-rewarded";

using Lines = std::vector<std::string>;

// Callbacks in arrival order, each tagged with the frame it came in.
struct Recorder {
  // A reference, so the world has to outlive the recorder; the fixture declares it first for that
  // reason.
  World& world;
  Lines lines;
  // The returned callback keeps a pointer to this recorder, which must stay in place as long as
  // the callback can fire. The frame number is read when it fires, not when it is made.
  std::function<void()> Mark(std::string what) {
    return [this, what] { Add(what); };
  }
  // The text and frame are joined by '@', which the tests that care only for the order use to cut
  // the frame off again.
  void Add(const std::string& what) { lines.push_back(what + "@" + std::to_string(world.time().frameCount)); }
};

struct Ads : ::testing::Test {
  World world;
  MobileAds& sdk = MobileAds::Of(world);
  Recorder rec{world};

  // One frame completes the initialisation. The recorder is cleared so that a test starts with no
  // lines from the set-up.
  void InitNow() {
    sdk.Initialize({});
    world.Step(kDt);
    ASSERT_TRUE(sdk.initialized());
    rec.lines.clear();
  }
  // Returns null when the load fails, and drops the error. The callback writes to a local variable
  // by reference, which works because a load reports within the single Step below; a load that
  // took longer would write after the function had returned.
  std::shared_ptr<FullScreenAd> LoadNow(AdFormat format, const std::string& unit = kUnit) {
    std::shared_ptr<FullScreenAd> got;
    auto done = [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) { got = std::move(ad); };
    if (format == AdFormat::Rewarded)
      sdk.LoadRewarded(unit, done);
    else
      sdk.LoadInterstitial(unit, done);
    world.Step(kDt);
    return got;
  }
  // Call this before the frame that shows the ad, or the opening events are missed. The reward is
  // not among these events: it goes to the callback given to Show.
  void Watch(FullScreenAd& ad) {
    ad.OnFullScreenOpened.Subscribe(rec.Mark("opened"));
    ad.OnImpressionRecorded.Subscribe(rec.Mark("impression"));
    ad.OnPaid.Subscribe([this](const AdValue& v) { rec.Add("paid " + v.currencyCode); });
    ad.OnClicked.Subscribe(rec.Mark("clicked"));
    ad.OnFullScreenClosed.Subscribe(rec.Mark("closed"));
    ad.OnFullScreenFailed.Subscribe([this](const AdError& e) { rec.Add("failed " + e.message); });
  }
};

// Traces the whole chain from frame f: initialized in f+1, loaded in f+2, opened with impression
// and payment in f+3, reward and close in f+4.
TEST_F(Ads, RewardedAdFromStartToRewardArrivesOverLaterFrames) {
  int frame = world.time().frameCount;
  std::shared_ptr<FullScreenAd> ad;
  sdk.Initialize([&] {
    rec.Add("initialized");
    // Asking for the ad from inside the initialisation callback does not load it in that same
    // frame; the result comes one frame later.
    sdk.LoadRewarded(kUnit, [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError> e) {
      rec.Add(e ? "load failed" : "loaded");
      ad = a;
    });
  });
  EXPECT_TRUE(rec.lines.empty()) << "nothing runs inside the call";
  world.RunFrames(2, kDt);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShow());
  EXPECT_EQ(ad->unitId(), kUnit);
  EXPECT_FALSE(ad->responseInfo().empty());
  Watch(*ad);
  // Show uses the ad up at once, so CanShow is false straight away, although no event comes before
  // the next frame. The two lines so far are "initialized" and "loaded".
  ad->Show([&](const AdReward& r) { rec.Add("reward " + r.type); });
  EXPECT_FALSE(ad->CanShow());
  EXPECT_EQ(rec.lines.size(), 2u);

  world.Step(kDt);
  EXPECT_TRUE(sdk.presenter().showing());
  EXPECT_TRUE(sdk.presenter().rewarded());
  EXPECT_EQ(sdk.presenter().unitId(), kUnit);
  // With nothing scripted, the show ends one frame after it opened, and the reward comes before
  // the close.
  world.Step(kDt);
  EXPECT_FALSE(sdk.presenter().showing());

  auto at = [&](const char* what, int offset) { return std::string(what) + "@" + std::to_string(frame + offset); };
  EXPECT_EQ(rec.lines, (Lines{at("initialized", 1), at("loaded", 2), at("opened", 3), at("impression", 3),
                              at("paid USD", 3), at("reward Reward", 4), at("closed", 4)}));
}

TEST_F(Ads, EachScriptedShowOutcome) {
  InitNow();
  struct Case {
    const char* name;
    AdFormat format;
    // Outcome first, then whether the ad is clicked, then the message of a failure. Left out, the
    // last two mean no click and no message.
    ScriptedShow script;
    Lines expected;  // without frame tags
  };
  // An interstitial scripted as RewardThenClose still gives no reward; the format decides that,
  // not the script. A failed show reports the failure alone, with no opening or closing.
  const Case cases[] = {
      {"reward then close",
       AdFormat::Rewarded,
       {ShowOutcome::RewardThenClose},
       {"opened", "impression", "paid USD", "reward", "closed"}},
      {"close without reward",
       AdFormat::Rewarded,
       {ShowOutcome::CloseWithoutReward},
       {"opened", "impression", "paid USD", "closed"}},
      {"failure", AdFormat::Rewarded, {ShowOutcome::FailToShow, false, "video broke"}, {"failed video broke"}},
      {"clicked",
       AdFormat::Rewarded,
       {ShowOutcome::RewardThenClose, true},
       {"opened", "impression", "paid USD", "clicked", "reward", "closed"}},
      {"interstitial watched",
       AdFormat::Interstitial,
       {ShowOutcome::RewardThenClose},
       {"opened", "impression", "paid USD", "closed"}},
      {"interstitial failure", AdFormat::Interstitial, {ShowOutcome::FailToShow, false, "no"}, {"failed no"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each queued step serves one show, so it is queued anew for each case.
    sdk.script().QueueShow(kUnit, c.script);
    auto ad = LoadNow(c.format);
    ASSERT_TRUE(ad);
    rec.lines.clear();
    Watch(*ad);
    // The reward callback is passed for interstitials too, so that a reward given by mistake would
    // be recorded.
    ad->Show([&](const AdReward&) { rec.Add("reward"); });
    // Opening and closing take two frames; the third would bring out a late or repeated callback.
    world.RunFrames(3, kDt);
    Lines names;
    for (auto& l : rec.lines) names.push_back(l.substr(0, l.find('@')));
    EXPECT_EQ(names, c.expected);
    // All cases share one presenter. If it were still busy, the next case's show would be refused
    // because another ad is showing.
    EXPECT_FALSE(sdk.presenter().busy());
  }
}

TEST_F(Ads, LoadFailuresCarryTheirError) {
  std::vector<std::pair<bool, std::string>> got;
  auto record = [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
    // Stores whether an ad came and the error text, which stays empty on success, so one
    // comparison covers both.
    got.emplace_back(ad != nullptr, e ? e->ToString() : "");
  };
  sdk.LoadRewarded(kUnit, record);  // before initialisation
  // Delivers the first failure before InitNow makes the interface ready. Even a request that
  // cannot succeed answers in a frame, not inside the call.
  world.Step(kDt);
  InitNow();
  sdk.script().QueueLoadFailure(kUnit, MobileAds::kErrorNoFill, "No fill");
  sdk.LoadRewarded(kUnit, record);
  sdk.LoadRewarded(kUnit, record);  // the script is used up: the default succeeds
  sdk.LoadInterstitial("", record);
  world.Step(kDt);
  // Fatal, because the lines below index into the list. The results come in the order of the
  // requests.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], std::make_pair(false, std::string("code 0: Mobile ads are not initialized")));
  EXPECT_EQ(got[1], std::make_pair(false, std::string("code 3: No fill")));
  EXPECT_EQ(got[2], std::make_pair(true, std::string()));
  EXPECT_EQ(got[3], std::make_pair(false, std::string("code 1: The ad unit id is empty")));
}

// Covers two different refusals: a fresh ad shown while another has the screen, which stays
// usable, and an ad shown twice, which does not.
TEST_F(Ads, AnAdShowsOnceAndOneAtATime) {
  InitNow();
  auto first = LoadNow(AdFormat::Rewarded);
  auto second = LoadNow(AdFormat::Interstitial, "unit-interstitial");
  Watch(*first);
  Watch(*second);
  first->Show();
  second->Show();  // the first is about to show
  world.Step(kDt);
  EXPECT_TRUE(second->CanShow()) << "a refused show keeps the ad";
  // The first ad is on screen at this moment, yet the answer must be that it was already shown,
  // not that another ad is showing. That is why each message is counted exactly once.
  first->Show();  // already shown
  world.RunFrames(2, kDt);
  EXPECT_EQ(std::count_if(rec.lines.begin(), rec.lines.end(),
                          [](auto& l) { return l.starts_with("failed Another ad is already showing"); }),
            1);
  EXPECT_EQ(std::count_if(rec.lines.begin(), rec.lines.end(),
                          [](auto& l) { return l.starts_with("failed The ad has already been shown"); }),
            1);

  // A destroyed ad reports nothing, whatever happens to it.
  rec.lines.clear();
  // The second ad could still be shown until now, so the false CanShow is the work of Destroy. The
  // Show after it must not even report a failure.
  second->Destroy();
  EXPECT_FALSE(second->CanShow());
  second->Show();
  world.RunFrames(3, kDt);
  EXPECT_TRUE(rec.lines.empty());
}

TEST_F(Ads, InteractiveOverlayCountsDownAndWaitsForClose) {
  InitNow();
  AdPresenter& screen = sdk.presenter();
  screen.SetMode(AdPresenter::Mode::Interactive);
  screen.interactiveSeconds = 1.0f;

  // Watched: the reward comes when the countdown ends, the close when the player closes.
  auto ad = LoadNow(AdFormat::Rewarded);
  Watch(*ad);
  ad->Show([&](const AdReward&) { rec.Add("reward"); });
  // The frame that opens the ad does not use up any countdown, so 1.0 s are left after it and 0.75
  // s after the next.
  world.Step(0.25f);
  ASSERT_TRUE(screen.showing());
  EXPECT_FLOAT_EQ(screen.secondsLeft(), 1.0f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(screen.secondsLeft(), 0.75f);
  screen.Click();
  // Three frames of 0.25 s take the remaining 0.75 s to zero; the fourth is spare.
  world.RunFrames(4, 0.25f);
  EXPECT_TRUE(screen.rewardEarned());
  world.RunFrames(10, 0.25f);
  EXPECT_TRUE(screen.showing()) << "stays up until closed";
  screen.Close();
  EXPECT_TRUE(screen.showing()) << "closes during the next frame, not inside Close";
  world.Step(0.25f);
  EXPECT_FALSE(screen.showing());
  Lines names;
  for (auto& l : rec.lines) names.push_back(l.substr(0, l.find('@')));
  EXPECT_EQ(names, (Lines{"opened", "impression", "paid USD", "clicked", "reward", "closed"}));

  // Closed early: no reward.
  rec.lines.clear();
  ad = LoadNow(AdFormat::Rewarded);
  Watch(*ad);
  ad->Show([&](const AdReward&) { rec.Add("reward"); });
  // One frame opens the ad and one counts down, leaving 0.75 s. The ten frames after Close last
  // 2.5 s, well past the point where the reward would have come.
  world.RunFrames(2, 0.25f);
  screen.Close();
  world.RunFrames(10, 0.25f);
  names.clear();
  for (auto& l : rec.lines) names.push_back(l.substr(0, l.find('@')));
  EXPECT_EQ(names, (Lines{"opened", "impression", "paid USD", "closed"}));
}

// The listeners made here append to got through this fixture. Lines carry no frame number, so
// tests that care about timing check got between steps.
struct Placements : ::testing::Test {
  World world;
  PlacementAds& sdk = PlacementAds::Of(world);
  Lines got;

  PlacementInitListener InitListener() {
    return {[this] { got.push_back("complete"); },
            [this](PlacementInitError e, const std::string& m) { got.push_back(std::string(ToString(e)) + " " + m); }};
  }
  PlacementLoadListener LoadListener() {
    return {[this](const std::string& p) { got.push_back("loaded " + p); },
            [this](const std::string& p, PlacementLoadError e, const std::string& m) {
              got.push_back("load failed " + p + " " + ToString(e) + " " + m);
            }};
  }
  // The callbacks are matched by position: failure, start, click, completion. Swapping two with
  // the same signature, such as start and click, would compile and record the wrong names.
  PlacementShowListener ShowListener() {
    return {[this](const std::string& p, PlacementShowError e, const std::string& m) {
              got.push_back("show failed " + p + " " + ToString(e) + " " + m);
            },
            [this](const std::string& p) { got.push_back("start " + p); },
            [this](const std::string& p) { got.push_back("click " + p); },
            [this](const std::string& p, ShowCompletion c) { got.push_back("complete " + p + " " + ToString(c)); }};
  }
};

TEST_F(Placements, Initialisation) {
  sdk.Initialize("", true, InitListener());
  // Set after the call with the empty id, so it applies to the "game-1" call that follows. Both
  // calls are answered in the same Step, in call order.
  sdk.FailNextInitialize(PlacementInitError::AdBlockerDetected, "blocked");
  sdk.Initialize("game-1", true, InitListener());
  EXPECT_TRUE(got.empty());
  world.Step(kDt);
  EXPECT_FALSE(sdk.isInitialized());
  sdk.SetSupported(false);
  sdk.Initialize("game-1", true, InitListener());
  // The step comes before support is switched back on, so the request is answered while the device
  // counts as unsupported.
  world.Step(kDt);
  sdk.SetSupported(true);
  // A failed initialisation does not block a later one. This call passes false where the earlier
  // ones passed true, so testMode() shows which call took effect.
  sdk.Initialize("game-1", false, InitListener());
  world.Step(kDt);
  EXPECT_EQ(got, (Lines{"INVALID_ARGUMENT The game id is empty", "AD_BLOCKER_DETECTED blocked",
                        "INTERNAL_ERROR Ads are not supported on this device", "complete"}));
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_EQ(sdk.gameId(), "game-1");
  EXPECT_FALSE(sdk.testMode());
}

TEST_F(Placements, LoadAndShowFollowTheScript) {
  const std::string p = "Rewarded_Android";
  // Without initialisation, load and show each fail with their own error code for the same cause.
  sdk.Load(p, LoadListener());
  sdk.Show(p, ShowListener());
  world.Step(kDt);
  sdk.Initialize("game-1", true, InitListener());
  world.Step(kDt);
  EXPECT_EQ(got, (Lines{"load failed Rewarded_Android INITIALIZE_FAILED Ads are not initialized",
                        "show failed Rewarded_Android NOT_INITIALIZED Ads are not initialized", "complete"}));

  struct Case {
    const char* name;
    ScriptedLoad load;
    ScriptedShow show;
    Lines expected;
  };
  // A placement has no separate reward callback: COMPLETED or SKIPPED in the final line tells
  // whether the ad was watched. An empty load step means success. In the last case code 3 is
  // reported as NO_FILL, and the show then fails as not loaded.
  const Case cases[] = {
      {"completed",
       {},
       {ShowOutcome::RewardThenClose, true},
       {"loaded Rewarded_Android", "start Rewarded_Android", "click Rewarded_Android",
        "complete Rewarded_Android COMPLETED"}},
      {"skipped",
       {},
       {ShowOutcome::CloseWithoutReward},
       {"loaded Rewarded_Android", "start Rewarded_Android", "complete Rewarded_Android SKIPPED"}},
      {"show failure",
       {},
       {ShowOutcome::FailToShow, false, "player crashed"},
       {"loaded Rewarded_Android", "show failed Rewarded_Android VIDEO_PLAYER_ERROR player crashed"}},
      {"no fill",
       {false, 3, "nothing to show"},
       {},
       {"load failed Rewarded_Android NO_FILL nothing to show",
        "show failed Rewarded_Android NOT_READY The placement is not loaded"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    got.clear();
    sdk.script().QueueLoad(p, c.load);
    sdk.script().QueueShow(p, c.show);
    sdk.Load(p, LoadListener());
    world.Step(kDt);
    EXPECT_EQ(sdk.IsLoaded(p), c.load.succeed);
    // Show takes the loaded ad at once, before a frame runs, so the placement has to be loaded
    // again for the next show.
    sdk.Show(p, ShowListener());
    EXPECT_FALSE(sdk.IsLoaded(p));
    world.RunFrames(3, kDt);
    EXPECT_EQ(got, c.expected);
    // The failed load kept the show from using its queued step. Left in the queue, it would be
    // used by the next show of this placement in place of that show's own.
    if (!c.load.succeed) sdk.script().Clear();  // the unused show step
  }
}

TEST_F(Placements, ClosingEarlyInTheWindowIsASkip) {
  const std::string p = "Interstitial_Android";
  AdPresenter& screen = sdk.presenter();
  screen.SetMode(AdPresenter::Mode::Interactive);
  screen.interactiveSeconds = 2.0f;
  sdk.Initialize("game-1", true, InitListener());
  // Loading right after Initialize, with no frame in between, is expected to work; the two frames
  // cover both.
  sdk.Load(p, LoadListener());
  world.RunFrames(2, kDt);
  sdk.Show(p, ShowListener());
  // The first frame opens the ad and two count down, leaving about 1.8 of 2 s. No ad format was
  // passed anywhere, yet this placement must come up as not rewarded.
  world.RunFrames(3, kDt);
  EXPECT_FALSE(screen.rewarded());
  EXPECT_GT(screen.secondsLeft(), 1.0f);
  screen.Close();
  world.Step(kDt);
  EXPECT_EQ(got.back(), "complete Interstitial_Android SKIPPED");
}

TEST(AdsSettingsFile, ShippedFileAndBadFiles) {
  // The unit and game ids only have to be present, so they can change without touching this test;
  // the two placement names are fixed.
  AdsSettings shipped = AdsSettings::Load();
  EXPECT_FALSE(shipped.rewardedUnitId.empty());
  EXPECT_FALSE(shipped.androidGameId.empty());
  EXPECT_EQ(shipped.rewardedAndroidPlacement, "Rewarded_Android");
  EXPECT_EQ(shipped.interstitialAndroidPlacement, "Interstitial_Android");

  // The process id in the name keeps test runs at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("dino_ads_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* text;
    const char* warning;
  };
  // A wrong type, an unknown key, a value out of range and a file that does not parse. The warning
  // must name the key at fault, or the file when no key can be read.
  for (Case c : {Case{"{\"rewardedUnitId\": 5}", "rewardedUnitId"}, Case{"{\"unitid\": \"x\"}", "unitid"},
                 Case{"{\"overlaySeconds\": -1}", "overlaySeconds"}, Case{"{not json", "ads.json"}}) {
    SCOPED_TRACE(c.text);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it. Opening it also empties what the previous case wrote.
    std::ofstream(dir / "ads.json") << c.text;
    LogCapture log;
    AdsSettings s = AdsSettings::Load(dir / "ads.json");
    // A bad value leaves the default in place: the number 5 does not become the text "5", and -1
    // does not replace the 5 seconds.
    EXPECT_TRUE(s.rewardedUnitId.empty());
    EXPECT_EQ(s.overlaySeconds, 5.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
  }
  LogCapture log;
  // A missing file is a normal case, unlike a broken one: defaults, and not a single log line.
  AdsSettings none = AdsSettings::Load(dir / "missing.json");
  EXPECT_EQ(none.rewardedAndroidPlacement, "Rewarded_Android");
  EXPECT_EQ(log.lines().size(), 0u);
  std::filesystem::remove_all(dir);
}

}  // namespace
