// The villagers of the ranch as shipped: spawned from the home scene's
// spawner up to its limit, named from the name list, walking on the nav
// mesh between destinations and pen viewing spots, idling, and standing
// still while the player talks to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "creatures/NPCVillagerSpawner.h"
#include "creatures/NPCVillager_AI.h"
#include "creatures/NPC_Villager.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiDriver.h"
#include "player/PlayerInteraction.h"
#include "player/PlayerManager.h"
#include "quests/NPCDialog.h"
#include "ranch/ShelterEntityManager.h"
#include "ranch/ShelterRecord.h"
#include "tests/scenario/OneRoad.h"

using namespace eng;
using namespace one_road;

namespace {

// Brings a turn into the range from 0 up to 360, because fmod keeps the sign of its input. For
// example, -90 becomes 630 and then 270.
float Yaw(const Transform& t) { return std::fmod(t.eulerAngles().y + 720.0f, 360.0f); }

// Smallest angle between two yaws that are both already within 0 to 360. For 350 and 10 the plain
// difference is 340, so the result is 20.
float YawGap(float a, float b) {
  float d = std::fabs(a - b);
  return d > 180 ? 360 - d : d;
}

// Runs the game in a fresh folder up to the home scene and keeps that scene's spawner for the
// tests. The folder is a member set before SetUp, which passes it to the game; TearDown ends the
// game before deleting it.
struct Villagers : ::testing::Test {
  std::filesystem::path dir = FreshDir("dino_villagers");
  std::unique_ptr<Game> game;
  NPCVillagerSpawner* spawner = nullptr;

  void SetUp() override {
    Random::InitState(21);
    game = std::make_unique<Game>(dir);
    ASSERT_TRUE(game->RunUntil([&] { return game->scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game->Run(1.5f);  // the pens are bound to their records
    spawner = game->world.FindObjectOfType<NPCVillagerSpawner>();
    ASSERT_NE(spawner, nullptr);
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dir);
  }
  // Leaves out empty handles and keeps the spawner's order, which lets a test pair the same
  // villager in two calls.
  std::vector<NPC_Villager*> all() const {
    std::vector<NPC_Villager*> out;
    for (auto& h : spawner->NPC_Villagers)
      if (h) out.push_back(h.get());
    return out;
  }
  // Runs until the villager stands idle at a destination it walked to.
  bool RunUntilIdle(NPC_Villager* v, float seconds) {
    // Compares the current state with the villager's own idle state object. A villager that is
    // already idle passes at once, so callers set a patrol state first.
    return game->RunUntil([&] { return v->ai->currentStates.get() == v->ai->idleStates.get(); }, seconds);
  }
  // Every pen slot locked or unlocked, as a save could have them.
  void SetAllPensUnlocked(bool unlocked) {
    for (ShelterRecord& r : ShelterEntityManager::instance->shelterStatuses) r.isUnlocked = unlocked;
  }
};

TEST_F(Villagers, SpawnedUpToTheLimitNamedAndWanderingOnTheNavMesh) {
  auto villagers = all();
  ASSERT_EQ(villagers.size(), 3u) << "the scene's spawn binding makes three";
  ASSERT_EQ(spawner->maxNPCSpawned, 4);
  // Three of four places are taken here, so the null result below can only come from the missing
  // spawn points and not from the limit. The list is put back for the spawns that follow.
  auto points = spawner->spawnPoint;
  spawner->spawnPoint.clear();
  EXPECT_EQ(spawner->SpawnNPCVillager(), nullptr) << "no spawn point: nothing, and no crash";
  spawner->spawnPoint = points;
  EXPECT_NE(spawner->SpawnNPCVillager(), nullptr);
  EXPECT_EQ(spawner->SpawnNPCVillager(), nullptr) << "at the limit nothing more is made";
  EXPECT_EQ(spawner->NPC_Villagers.size(), 4u);
  game->Step();  // the new one takes its name on its first frame

  const auto* names = AssetDatabase::Get().Find<NPCVillagerNameDatabase>("villager_names");
  ASSERT_NE(names, nullptr);
  std::vector<Vec3> start;
  for (NPC_Villager* v : all()) {
    EXPECT_NE(std::find(names->npcName.begin(), names->npcName.end(), v->npcName), names->npcName.end())
        << "'" << v->npcName << "' comes from the name list";
    EXPECT_EQ(v->actorName, v->npcName) << "the dialogue shows the villager's name";
    EXPECT_EQ(v->transform().parent(), &spawner->parentNPC->transform());
    int looks = 0;
    // Each shown option adds one and an empty handle adds nothing, so both a bare body part and
    // two options on top of each other would fail.
    for (const Handle<GameObject>& part : v->GetComponentInChildren<NPC_ModelRandomize>()->modelParts.at(0).options)
      looks += part && part->activeSelf();
    EXPECT_EQ(looks, 1) << "one option of the body part is shown";
    start.push_back(v->transform().position());
  }

  game->Run(15.0f);
  auto now = all();
  NavMeshWorld& nav = NavMeshWorld::Of(game->world);
  ASSERT_TRUE(nav.hasMesh());
  int moved = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    const Vec3 at = now[i]->transform().position();
    // Measured in a straight line from the start, so a villager that walked a round and came back
    // does not count. That is why three of the four are enough.
    moved += Distance(at, start[i]) > 2.0f;
    NavMeshHit hit;
    EXPECT_TRUE(nav.SamplePosition(at, 0.5f, hit)) << now[i]->npcName << " stands on the nav mesh";
    EXPECT_TRUE(now[i]->GetComponent<NavMeshAgent>()->isOnNavMesh());
  }
  EXPECT_GE(moved, 3) << "villagers walk away from where they were made";
}

TEST_F(Villagers, TheShelterChanceSendsThemToViewingSpotsOrNever) {
  // The chances 0 and 1 leave nothing to luck, so all 20 draws of a case must agree. The last case
  // shows the fallback: with every pen locked, even a sure chance gives a plain destination.
  NPC_Villager* v = all().at(0);
  struct Case {
    float chance;
    bool pensOpen;
    bool toShelter;
  } cases[] = {{0, true, false}, {1, true, true}, {1, false, false}};
  for (const Case& c : cases) {
    v->chanceForGetPatrolDestinationIsShelter = c.chance;
    SetAllPensUnlocked(c.pensOpen);
    for (int i = 0; i < 20; ++i) {
      Transform* to = v->GetPatrolDestination();
      ASSERT_NE(to, nullptr);
      EXPECT_EQ(v->isDestinationToShelter, c.toShelter) << "chance " << c.chance << ", pens open " << c.pensOpen;
      // The returned place is looked up in the villager's own list, so the flag and the actual
      // destination are checked separately.
      const bool isRandomDestination =
          std::any_of(v->randomDestination.begin(), v->randomDestination.end(),
                      [&](const Handle<GameObject>& d) { return d && &d->transform() == to; });
      EXPECT_EQ(isRandomDestination, !c.toShelter);
    }
  }
}

TEST_F(Villagers, AtAViewingSpotTheVillagerFacesThePenAndLingers) {
  NPC_Villager* v = all().at(0);
  NPCVillager_AI* ai = v->ai.get();
  v->chanceForGetPatrolDestinationIsShelter = 1;
  ai->SetPatrolState();  // a new destination: a viewing spot
  ASSERT_TRUE(v->isDestinationToShelter);
  // Kept before the walk starts, so that the arrival is measured against the spot chosen now and
  // not a later one.
  Transform* spot = ai->patrolStates->GetPatrolNextDestinationTranform;
  ASSERT_NE(spot, nullptr);
  ASSERT_TRUE(RunUntilIdle(v, 40)) << v->npcName << " never reached the spot";
  EXPECT_LT(Distance(v->transform().position(), spot->position()), 1.0f);
  game->Run(0.5f);  // the 0.3 s turn
  EXPECT_LT(YawGap(Yaw(v->transform()), Yaw(*spot)), 2.0f) << "faces the pen the way the spot does";
  // The span's x is the shortest idle time and its y the longest; the time picked for this stop
  // must lie between them.
  const float idle = ai->idleStates->maxIdleTime;
  EXPECT_GE(idle, ai->idleViewingShelterTimeSpan.x);
  EXPECT_LE(idle, ai->idleViewingShelterTimeSpan.y);

  // A plain destination idles for the shorter span.
  v->chanceForGetPatrolDestinationIsShelter = 0;
  // Starts a new walk, which also takes the villager out of the idle state that RunUntilIdle would
  // otherwise accept straight away.
  ai->SetPatrolState();
  ASSERT_TRUE(RunUntilIdle(v, 40));
  EXPECT_FALSE(v->isDestinationToShelter);
  EXPECT_GE(ai->idleStates->maxIdleTime, ai->idleTimeSpan.x);
  EXPECT_LE(ai->idleStates->maxIdleTime, ai->idleTimeSpan.y);
}

TEST_F(Villagers, TalkingStopsTheVillagerAndTheEndOfTheTalkLetsItWalkOn) {
  NPC_Villager* v = all().at(0);
  DialoguePanel* panel = game->world.FindObjectOfType<DialoguePanel>();
  ASSERT_NE(panel, nullptr);
  panel->lettersPerSecond = 0;
  v->chanceForGetPatrolDestinationIsShelter = 0;
  v->ai->SetPatrolState();
  game->Run(1.0f);  // walking
  // The villager has to be moving before the talk, or standing still afterwards would prove
  // nothing.
  ASSERT_GT(glm::length(v->GetComponent<NavMeshAgent>()->velocity()), 0.1f);

  v->dialog->Interact();
  game->Step();
  EXPECT_TRUE(v->ai->IsAIPaused());
  EXPECT_EQ(panel->speaker(), v->npcName);
  EXPECT_EQ(panel->line(), "Halo! Aku " + v->npcName + ".") << "the greeting names the villager";
  const Vec3 talking = v->transform().position();
  game->Run(3.0f);
  // The small allowance leaves room for the villager to come to a halt.
  EXPECT_LT(Distance(v->transform().position(), talking), 0.3f) << "stands where the talk began";

  // One press and one frame for each line of the talk. The limit of 20 keeps a dialogue that does
  // not end from hanging the test, and the assertion after the loop catches it.
  for (int i = 0; i < 20 && v->dialogueTreeController->isRunning(); ++i) {
    panel->ContinuePressed();
    game->Step();
  }
  ASSERT_FALSE(v->dialogueTreeController->isRunning());
  EXPECT_FALSE(v->ai->IsAIPaused());
  // A talk that is cut short lets the villager go too.
  v->dialog->Interact();
  game->Step();
  ASSERT_TRUE(v->ai->IsAIPaused());
  v->dialogueTreeController->StopDialogue(false);
  game->Step();
  EXPECT_FALSE(v->ai->IsAIPaused());

  // Asks for a destination directly, so the check below does not depend on how long the villager
  // would have idled.
  v->ai->SetPatrolState();
  const Vec3 before = v->transform().position();
  game->Run(3.0f);
  EXPECT_GT(Distance(v->transform().position(), before), 1.0f) << "walks on after the talk";
}

TEST_F(Villagers, TheInteractButtonNamesTheVillagerAndATapStartsTheTalk) {
  NPC_Villager* v = all().at(0);
  v->ai->SetAIPause(true);  // stands still while the player walks up
  game->Run(0.5f);
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  // Keeps the player's own move and look controls from changing the pose set below.
  player->DisableMoveLook();
  // Two metres in front of the villager, looking at its chest.
  const Vec3 at = v->transform().position();
  // With no rotation the player looks along negative z, so standing 2 m towards positive z puts
  // the villager straight ahead.
  player->transform().SetPosition(at + Vec3(0, 0.05f, 2));
  player->transform().SetEulerAngles({0, 0, 0});
  // Hands the new positions to the physics at once, so that queries do not find the player where
  // it stood before.
  Physics::SyncTransforms();
  Transform& camera = player->interaction->_camera->transform();
  const Vec3 to = at + Vec3(0, 1.0f, 0) - camera.position();
  // The pitch comes from the height difference over the level distance. For a chest 0.6 m below
  // the camera and 2 m away it is about -17 degrees, which looks down.
  camera.SetLocalEulerAngles({std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * Mathf::Rad2Deg, 0, 0});
  game->Step(3);

  UiDriver ui(game->world);
  ASSERT_TRUE(ui.IsVisible("Btn Interact")) << ui.lastError();
  EXPECT_EQ(ui.Text("Btn Interact"), v->npcName);
  DialoguePanel* panel = game->world.FindObjectOfType<DialoguePanel>();
  ASSERT_NE(panel, nullptr);
  // The pause from the walk up is lifted before the tap, so the pause checked at the end can only
  // come from the talk.
  v->ai->SetAIPause(false);
  ASSERT_TRUE(ui.Click("Btn Interact")) << ui.lastError();
  game->Step();
  EXPECT_TRUE(v->dialogueTreeController->isRunning());
  EXPECT_EQ(panel->speaker(), v->npcName);
  EXPECT_TRUE(v->ai->IsAIPaused());
}

}  // namespace
