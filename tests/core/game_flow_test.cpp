// The game headless on its shipped content: it starts on the launch scene,
// reaches the ranch behind the loading screen, travels to an exploration
// scene and back, keeps its persistent managers, and shows toasts.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/notifications/NotificationManager.h"
#include "core/save/SaveManager.h"
#include "core/scenes/LaunchSceneLoader.h"
#include "core/scenes/SceneHandlerManager.h"
#include "core/settings/SettingManager.h"
#include "core/time/TimeManager.h"
#include "engine/i18n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Label.h"
#include "quests/QuestClass.h"
#include "tests/core/WebTimeServer.h"

using namespace eng;

namespace {

// A quarter second is exact in binary floating point, so adding up steps gives 1.0 without drift
// and the timing checks stay repeatable.
constexpr float kDt = 0.25f;

// Runs the whole game against temporary stores and a local time server, so no test depends on the
// network or on a player's real save.
struct GameFlow : ::testing::Test {
  WebTimeServer server;
  std::filesystem::path dir;
  World world;
  LogCapture log;

  void SetUp() override {
    // The reply and the host are in place before the Launch scene is loaded, so a time request
    // made at start-up already reaches the local server.
    server.ReplyTime("2024-05-01T10:00:00+07:00");
    SetWebTimeHost(server.host());
    RegisterAllTypes();
    // The process id keeps test processes that run at the same time from sharing a save file.
    dir = std::filesystem::temp_directory_path() / ("dino_flow_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Both stores are opened before game data and the first scene are loaded, so whatever reads a
    // setting or a save at start-up finds them ready.
    world.Service<SaveStore>().Open(dir / "save.db");
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
    ASSERT_TRUE(LoadGameData(world));
    SceneManager::Get().LoadSceneNow("Launch");
  }
  void TearDown() override {
    // The host is process-wide and would still point at this fixture's server after the server is
    // gone.
    SetWebTimeHost("");
    std::filesystem::remove_all(dir);
  }
  std::string Scene() { return SceneManager::Get().activeSceneName(); }
  // This dereferences the manager's instance, so it may be called only once the Launch scene has
  // created it.
  bool LoadingShown() { return SceneHandlerManager::Instance->loadingScreen->activeSelf(); }
  const ScenePortalSO* Portal(const char* id) { return world.Service<AssetDatabase>().Find<ScenePortalSO>(id); }
};

// Follows one round trip: Launch, ranch, exploration scene, ranch. Two listeners record what a
// subscriber sees at the moment of each event, which can't be recovered by looking at the world
// afterwards.
TEST_F(GameFlow, LaunchReachesTheRanchAndTravelsOutAndBackBehindTheLoadingScreen) {
  world.Step(kDt);
  ASSERT_TRUE(SceneHandlerManager::Instance);
  // These pointers are kept to show later that the same objects survived the scene change, and not
  // equal-looking replacements.
  SaveManager* save = SaveManager::Instance.get();
  TimeManager* time = TimeManager::Instance.get();
  SceneHandlerManager* scenes = SceneHandlerManager::Instance.get();
  ASSERT_TRUE(save && time && scenes);
  EXPECT_TRUE(log.Contains("LOADED"));
  EXPECT_TRUE(LoadingShown());
  // The loading screen speaks the player's language ("id" on a first run).
  Label* loadingText = scenes->loadingScreen->GetComponentInChildren<Label>();
  ASSERT_NE(loadingText, nullptr);
  EXPECT_EQ(loadingText->text, "Memuat...");

  // A snapshot taken inside the event. It holds both the announced destination and the scene
  // active at that moment, so an event sent before the load would show up as a mismatch.
  struct Change {
    std::string destination, sceneThen;
    double at;
    bool loadingShown;
  };
  std::vector<Change> changes;
  scenes->OnSceneChanged.Subscribe([&](const ScenePortalSO* d) {
    changes.push_back({d->sceneName, Scene(), Time::timeAsDouble(), LoadingShown()});
  });
  int homeReports = 0;
  // -1 can't be a real elapsed time, so it marks that nothing has been reported yet.
  float elapsedReported = -1;
  time->OnGetTimeElasedOnScene.Subscribe([&] {
    ++homeReports;
    elapsedReported = time->TimeElapsedOnScene();
  });

  // Launch -> ranch: 1 s of loading screen, the load, the event, 1 s more.
  double started = Time::timeAsDouble();
  // Three steps stay below the one-second wait, so the old scene must still be active.
  world.RunFor(0.75f, kDt);
  EXPECT_EQ(Scene(), "Launch");
  world.RunFor(2.0f, kDt);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].destination, "Parvo Scene");
  EXPECT_EQ(changes[0].sceneThen, "Parvo Scene");  // the new scene exists when listeners hear of it
  EXPECT_TRUE(changes[0].loadingShown);
  EXPECT_GE(changes[0].at - started, 1.0);
  EXPECT_EQ(homeReports, 1);
  // The limit is counted from the recorded event time, not from the start, so it doesn't depend on
  // how many frames the load took. One extra step allows for the frame that notices the wait is
  // over.
  double hideBy = changes[0].at + 1.0 + kDt;
  world.RunFor(static_cast<float>(hideBy - Time::timeAsDouble()), kDt);
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(scenes->GetCurrentScene(), Portal("portal_home"));

  // The persistent managers stayed; the scene's own were replaced and applied the settings.
  EXPECT_EQ(SaveManager::Instance.get(), save);
  EXPECT_EQ(TimeManager::Instance.get(), time);
  ASSERT_TRUE(SettingManager::instance);
  EXPECT_EQ(SettingManager::instance->gameObject()->IsAlive(), true);
  EXPECT_EQ(world.Service<Localization>().CurrentLocale(), "id");
  // On a first run the language is not just applied but also written to the save, so the next
  // start can read it back.
  EXPECT_EQ(world.Service<SaveStore>().Load<std::string>("saveLocale"), "id");

  // A destination that needs a companion choice is stored, not loaded.
  scenes->SetNextScene(Portal("portal_hutan"));
  world.RunFor(3.0f, kDt);
  EXPECT_EQ(Scene(), "Parvo Scene");
  EXPECT_EQ(scenes->GetSelectedSceneToGo(), Portal("portal_hutan"));
  EXPECT_EQ(scenes->GetNextSceneEnergyCost(), 2);
  // Kept only for comparison after the trip; its scene is replaced, so the pointer must not be
  // dereferenced then.
  SettingManager* ranchSettings = SettingManager::instance.get();
  // SetNextScene only stored the forest portal. This call begins the trip, once a companion could
  // have been chosen.
  scenes->ProcessToNextScene();
  world.RunFor(3.0f, kDt);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(Scene(), "Hutan Scene");
  EXPECT_EQ(homeReports, 1);  // leaving home reports nothing
  EXPECT_NE(SettingManager::instance.get(), ranchSettings);
  EXPECT_FALSE(LoadingShown());

  // A toast in the exploration scene.
  ASSERT_TRUE(NotificationManager::instance);
  NotificationManager::instance->AddMessageToQueue("Hutan!");
  // A queued message becomes a UINotification only when the world advances, so one step is needed
  // before looking for it.
  world.Step(kDt);
  auto toasts = world.FindObjectsOfType<UINotification>();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->textNotification->text, "Hutan!");

  // Home again: the seconds spent away are reported once.
  world.RunFor(4.0f, kDt);
  scenes->SetNextScene(Portal("portal_home"));
  scenes->ProcessToNextScene();
  world.RunFor(3.0f, kDt);
  EXPECT_EQ(Scene(), "Parvo Scene");
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(homeReports, 2);
  // Both trips have the same loading delay, so arrival to arrival takes 3 + 0.25 + 4 = 7.25 s. The
  // bound of 7 leaves one step of room.
  EXPECT_GT(elapsedReported, 7.0f);
  EXPECT_TRUE(world.FindObjectsOfType<UINotification>().empty());  // toasts went with their scene
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(GameFlow, AMissingSceneLeavesThePlayerWhereTheyAreAndTellsNobody) {
  // Enough for the first trip to finish: one second of waiting, the load, one more second, and
  // spare frames. Starting earlier would mix this test's request with the launch trip.
  world.RunFor(3.5f, kDt);
  ASSERT_EQ(Scene(), "Parvo Scene");
  SceneHandlerManager* scenes = SceneHandlerManager::Instance.get();
  int changes = 0;
  scenes->OnSceneChanged.Subscribe([&](const ScenePortalSO*) { ++changes; });
  // Built in code because loading would reject a portal whose scene doesn't exist. It lives on the
  // stack, so it has to outlast the run that uses it below.
  ScenePortalSO nowhere;
  nowhere.sceneName = "Nowhere Scene";
  scenes->SetNextScene(&nowhere);
  scenes->ProcessToNextScene();
  // Longer than both one-second waits together, so a loading screen that is still visible
  // afterwards is stuck and not merely slow.
  world.RunFor(3.0f, kDt);
  EXPECT_EQ(Scene(), "Parvo Scene");
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LOAD SCENE FAILED"));
}

TEST_F(GameFlow, QuestNewsShowsAsToastsInThePlayableScenes) {
  world.RunFor(3.5f, kDt);
  ASSERT_EQ(Scene(), "Parvo Scene");
  QuestDataSO questData;
  questData.questName = LocalizedString("UI", "welcome");
  const QuestDataSO* quest = &questData;
  // With an empty name the expected texts would shrink to their prefixes, and the test would no
  // longer show that the name is used.
  ASSERT_FALSE(quest->GetQuestName().empty());
  auto shown = [&] {
    std::vector<std::string> out;
    for (UINotification* t : world.FindObjectsOfType<UINotification>()) out.push_back(t->textNotification->text);
    return out;
  };
  std::vector<std::string> seen;
  // Steps the world frame by frame and notes a toast text only when it differs from the last one
  // noted. A toast that stays up for many frames is recorded once, which leaves the order of the
  // texts.
  auto watch = [&](float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      world.Step(kDt);
      for (const std::string& s : shown())
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
  };
  // Both events fire in the same frame, so the second toast has to wait in the queue. The twelve
  // seconds of watching, 48 steps, must cover both.
  QuestClass::OnQuestTaken.Invoke(quest);
  QuestClass::OnQuestCompleted.Invoke(quest);
  watch(12);
  EXPECT_EQ(seen, (std::vector<std::string>{"New Quest: " + quest->GetQuestName(),
                                            "Quest Completed: " + quest->GetQuestName()}));

  // The next scene's toast manager hears the news too.
  SceneHandlerManager::Instance->SetNextScene(Portal("portal_hutan"));
  SceneHandlerManager::Instance->ProcessToNextScene();
  world.RunFor(3.0f, kDt);
  ASSERT_EQ(Scene(), "Hutan Scene");
  // Drops the ranch toasts, so the final comparison covers only what the forest scene showed.
  seen.clear();
  QuestClass::OnQuestTaken.Invoke(quest);
  watch(1);
  EXPECT_EQ(seen, std::vector<std::string>{"New Quest: " + quest->GetQuestName()});
}

}  // namespace

// A game scene is not opened directly, because the managers it needs are created in Launch; the
// wish is kept in destinationOverride instead. A scene outside the game's own set starts directly.
TEST_F(GameFlow, ASceneAskedForAtStartIsReachedThroughTheLaunchScene) {
  struct Case {
    const char* asked;
    const char* starts;
    const char* override_;
  };
  // The order matters: the last case follows one that set an override and expects it empty again,
  // so StartingScene must also clear the old value.
  for (Case c : {Case{"", "Launch", ""}, Case{"Launch", "Launch", ""}, Case{"Hutan Scene", "Launch", "Hutan Scene"},
                 Case{"some test scene", "some test scene", ""}}) {
    AppOptions o;
    o.scene = c.asked;
    // StartingScene both returns the scene to open and writes destinationOverride, so this call
    // must come before the next check.
    EXPECT_EQ(StartingScene(o), c.starts) << c.asked;
    EXPECT_EQ(LaunchSceneLoader::destinationOverride, c.override_) << c.asked;
  }

  AppOptions o;
  o.scene = "Hutan Scene";
  // SetUp has already loaded Launch once; it is loaded again here so that its loader runs with the
  // override in place.
  SceneManager::Get().LoadSceneNow(StartingScene(o));
  // Stops as soon as the scene is reached, and gives up after 40 steps, ten seconds of game time,
  // so a failure can't hang the test.
  for (int i = 0; i < 40 && Scene() != "Hutan Scene"; ++i) world.Step(kDt);
  EXPECT_EQ(Scene(), "Hutan Scene");
  EXPECT_TRUE(SaveManager::Instance);  // the launch managers came with it
  // The override is static, and if left set it would send the next test's launch to the forest
  // instead of the ranch.
  LaunchSceneLoader::destinationOverride.clear();
}
