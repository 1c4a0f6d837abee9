// The shipped scenes' portals: from the ranch to every exploration scene it
// offers and back home, each trip landing in the destination it names.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/scenes/SceneHandlerManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "player/ExplorationPortal.h"

using namespace eng;

namespace {

// Travels through the shipped scenes the way a player would, using the portals found in whichever
// scene is loaded. The fixture starts the game from its launch scene on a store of its own,
// DestinationsHere reads what the current portals offer, and Travel takes one of those trips and
// waits for it to finish. The world moves in coarse quarter-second steps, as only the arrival
// matters.
constexpr float kDt = 0.25f;

struct Portals : ::testing::Test {
  std::filesystem::path dir;
  World world;

  // Types come first and the stores are opened before the game data and the launch scene load. A
  // failed ASSERT here skips the test body, but TearDown still removes the directory.
  void SetUp() override {
    RegisterAllTypes();
    dir = std::filesystem::temp_directory_path() / ("dino_portals_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    world.Service<SaveStore>().Open(dir / "save.db");
    world.Service<PlayerPrefs>().Open(dir / "prefs.db");
    ASSERT_TRUE(LoadGameData(world));
    SceneManager::Get().LoadSceneNow("Launch");
    // Sixteen steps carry the launch scene on to the ranch, which the test checks before it
    // travels.
    world.RunFor(4.0f, kDt);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Scene() { return SceneManager::Get().activeSceneName(); }
  std::vector<const ScenePortalSO*> DestinationsHere() {
    std::vector<const ScenePortalSO*> out;
    for (ExplorationPortal* p : world.FindObjectsOfType<ExplorationPortal>())
      for (const auto& d : p->destinations) out.push_back(d.get());
    return out;
  }
  void Travel(const ScenePortalSO* to) {
    std::vector<ExplorationPortal*> portals = world.FindObjectsOfType<ExplorationPortal>();
    ASSERT_FALSE(portals.empty());
    portals[0]->GoToDestination(to);
    // A trip that asks for a companion goes on once one is chosen.
    if (to->isNeedToChooseDinoAssist) SceneHandlerManager::Instance->ProcessToNextScene();
    world.RunFor(3.0f, kDt);
  }
};

TEST_F(Portals, EveryPortalOfTheRanchLeadsToItsSceneAndThatScenesPortalLeadsHome) {
  ASSERT_EQ(Scene(), "Parvo Scene");
  // Collected once up front, because each trip replaces the scene and its portals.
  std::vector<const ScenePortalSO*> out = DestinationsHere();
  ASSERT_GE(out.size(), 2u);
  for (const ScenePortalSO* destination : out) {
    SCOPED_TRACE(destination->sceneName);
    Travel(destination);
    EXPECT_EQ(Scene(), destination->sceneName);
    std::vector<const ScenePortalSO*> back = DestinationsHere();
    ASSERT_FALSE(back.empty());
    bool leadsHome = false;
    for (const ScenePortalSO* d : back) leadsHome = leadsHome || d->sceneName == "Parvo Scene";
    EXPECT_TRUE(leadsHome);
    // The way home must be taken in every pass, since the next destination is offered by the
    // ranch.
    for (const ScenePortalSO* d : back)
      if (d->sceneName == "Parvo Scene") Travel(d);
    EXPECT_EQ(Scene(), "Parvo Scene");
  }
}

}  // namespace
