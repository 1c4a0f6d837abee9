// The developer tools on the shipped ranch, started in developer mode:
// teleports that take the target's yaw, the first pen unlocked, story
// quests skipped to a given one or past the end, experience added; and the
// frame-rate readout and the tool switch on their own.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "devtools/CheatDeveloper.h"
#include "devtools/DebugTools.h"
#include "devtools/DeveloperMode.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerManager.h"
#include "player/PlayerProgressionManager.h"
#include "quests/QuestManager.h"
#include "ranch/ShelterEntityManager.h"

using namespace eng;

namespace {

struct Cheats : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dino_cheats_" + std::to_string(::getpid()));
  World world;
  CheatDeveloper* cheats = nullptr;

  void SetUp() override {
    RegisterAllTypes();
    SetWebTimeHost("http://127.0.0.1:9");  // nothing answers: offline
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    world.Service<SaveStore>().Open(dir / "save.db");
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
    DeveloperMode::enabled = true;
    ASSERT_TRUE(LoadGameData(world));
    SceneManager::Get().LoadSceneNow("Launch");
    for (int i = 0; i < 400 && SceneManager::Get().activeSceneName() != "Parvo Scene"; ++i) world.Step(0.05f);
    world.RunFor(1.5f, 0.05f);
    ASSERT_EQ(SceneManager::Get().activeSceneName(), "Parvo Scene");
    for (GameObject* go : world.objects())
      if (auto* c = go->GetComponent<CheatDeveloper>()) cheats = c;
    ASSERT_NE(cheats, nullptr);
  }
  void TearDown() override {
    DeveloperMode::enabled = false;
    SetWebTimeHost("");
    std::filesystem::remove_all(dir);
  }
};

TEST_F(Cheats, TeleportTakesTheTargetsYawAndKeepsThePlayersPitchAndRoll) {
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  player->transform().SetEulerAngles({0, 30, 0});
  GameObject* target = cheats->teleportBlacksmithPos.get();
  ASSERT_NE(target, nullptr);
  target->transform().SetEulerAngles({20, -90, 10});
  cheats->TeleportBlacksmith();
  const Vec3 at = player->transform().position();
  EXPECT_NEAR(at.x, target->transform().position().x, 1e-3f);
  EXPECT_NEAR(at.z, target->transform().position().z, 1e-3f);
  const Vec3 e = player->transform().eulerAngles();
  EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), 270.0f, 0.1f);
  EXPECT_NEAR(e.x, 0, 0.1f);
  EXPECT_NEAR(e.z, 0, 0.1f);
}

TEST_F(Cheats, SkippingQuestsUnlocksTheFirstPenAndStopsAfterTheGivenQuest) {
  QuestManager* quests = QuestManager::instance.get();
  ASSERT_NE(quests, nullptr);
  ASSERT_GT(quests->allQuest.size(), 3u);
  const QuestDataSO* third = quests->allQuest[2]->questData.get();
  cheats->SkipQuestTo(third);
  EXPECT_TRUE(quests->allQuest[0]->isCompleted);
  EXPECT_TRUE(quests->allQuest[2]->isCompleted);
  EXPECT_FALSE(quests->allQuest[3]->isCompleted) << "stops after the given quest";
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  ASSERT_NE(pens, nullptr);
  EXPECT_GE(pens->GetUnlockedShelterAmount(), 1);

  cheats->SkipQuestTo(nullptr);
  for (auto& q : quests->allQuest) EXPECT_TRUE(q->isCompleted) << q->questID << ": past the end completes all";
}

TEST_F(Cheats, ExperienceAndSpeed) {
  PlayerProgressionManager* p = PlayerProgressionManager::instance.get();
  ASSERT_NE(p, nullptr);
  const int level = p->playerLevel, exp = p->playerCurrentExp;
  cheats->AddPlayerExp();
  EXPECT_TRUE(p->playerLevel > level || p->playerCurrentExp == exp + 900);
  cheats->SpeedUpPlayer();
  auto* fpc = PlayerManager::instance->GetComponent<FirstPersonController>();
  ASSERT_NE(fpc, nullptr);
  EXPECT_FLOAT_EQ(fpc->walkSpeed, 50);
}

TEST(DebugOverlays, FiftyFramesASecondAtASteadyFiftiethAndTheToolSwitchStartsOnTheLasso) {
  World world;
  GameObject* go = world.CreateGameObject("FPS");
  go->AddComponent<RectTransform>();
  Label* text = go->AddComponent<Label>();
  fpsChecker* fps = go->AddComponent<fpsChecker>();
  fps->fpsTxt.Reset(text);
  world.RunFor(0.52f, 0.02f);
  EXPECT_EQ(text->text, "50 FPS");
  world.Step(0.0f);  // a frame of no time counts for nothing

  GameObject* sling = world.CreateGameObject("Sling");
  GameObject* lasso = world.CreateGameObject("Lasso");
  lasso->SetActive(false);
  auto* sw = world.CreateGameObject("Switch")->AddComponent<DebugSwitchSlingshotLasso>();
  sw->slingshotObj.emplace_back(sling);
  sw->lassoObj.emplace_back(lasso);
  world.Step(0.02f);
  EXPECT_TRUE(sw->isLasso);
  EXPECT_TRUE(lasso->activeSelf());
  EXPECT_FALSE(sling->activeSelf());
  sw->ToggleSwitch();
  EXPECT_FALSE(lasso->activeSelf());
  EXPECT_TRUE(sling->activeSelf());
}

}  // namespace
