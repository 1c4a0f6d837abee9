// The companion and the ride on the game's own player and species: the
// ride's speed, the health carried over and back, a species that can't be
// ridden, a double request, and a request without any companion.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/databases/DinoDatabase.h"
#include "core/notifications/NotificationManager.h"
#include "creatures/DinoSpawnClass.h"
#include "engine/fpc/FirstPersonController.h"
#include "player/PlayerManager.h"
#include "ranch/DinoAssistManager.h"
#include "ranch/DinoRideManager.h"

using namespace eng;

namespace {

// Sets up a small world from the real game data with a single player in it, then asks the
// companion manager for a ride and reads the result from the ride component on the player.
// Companion puts a spawned body straight into dinoAssist, the test makes its request on the
// manager, and Frames lets that request play out before the checks. Each test builds its own
// RideWorld and so starts unmounted.
struct RideWorld {
  World world;
  PlayerManager* player = nullptr;
  DinoRideManager* ride = nullptr;
  DinoAssistManager* companions = nullptr;

  RideWorld() {
    RegisterAllTypes();
    if (!LoadGameData(world)) throw std::runtime_error("the game data did not load");
    // Spawned bodies are made from the database's base template.
    auto* dinos = world.CreateGameObject("DinoDatabase")->AddComponent<DinoDatabase>();
    dinos->dinoAIBasePrefab = TemplateRef{"dinos/field_dino"};
    companions = world.CreateGameObject("DinoAssistManager")->AddComponent<DinoAssistManager>();
    GameObject* root = Instantiate("player/player", Vec3(0), Quat(1, 0, 0, 0));
    player = root->GetComponent<PlayerManager>();
    ride = root->GetComponent<DinoRideManager>();
    // A fixed base speed gives the checks a known number to multiply and to come back to.
    player->movement->walkSpeed = 5;
    world.Step(0.02f);
  }
  // Health is overwritten after the spawn, so the numbers a test expects are its own and not the
  // species'. The body becomes the companion by direct assignment, and one frame runs before it is
  // returned.
  DinoBase* Companion(const char* species, int health, int maxHealth) {
    DinoBase* body = DinoSpawnClass::SpawnDino(AssetDatabase::Get().Find<DinoDataSO>(species), Vec3(2, 0, 0), true);
    body->health->maxHealth = maxHealth;
    body->health->currentHealth = health;
    companions->dinoAssist = body;
    world.Step(0.02f);
    return body;
  }
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
};

TEST(Ride, MountingMultipliesTheSpeedAndCarriesTheHealthThereAndBack) {
  RideWorld w;
  ASSERT_NE(w.ride, nullptr) << "the player carries no ride";
  DinoBase* companion = w.Companion("trike_king", 40, 100);
  const float multiplier = companion->dinoData->speedMultiplierWhileRiding;
  // Two presses before the screen is black mount once.
  w.companions->RideDinoAssist();
  w.companions->RideDinoAssist();
  w.Frames();
  ASSERT_TRUE(w.ride->isRiding);
  // If the second press also multiplied, the speed would be 5 times the multiplier squared: with a
  // multiplier of 2, 20 instead of 10.
  EXPECT_FLOAT_EQ(w.player->movement->walkSpeed, 5 * multiplier);
  ASSERT_NE(w.ride->GetDinoRideHealthClass(), nullptr);
  EXPECT_EQ(w.ride->GetDinoRideHealthClass()->currentHealth, 40);
  EXPECT_EQ(w.ride->GetDinoRideHealthClass()->maxHealth, 100);
  EXPECT_FALSE(companion->gameObject()->activeSelf());
  // The companion is inactive by now, so the search has to include inactive objects to reach two.
  EXPECT_EQ(w.player->GetComponentsInChildren<DinoSpeciesData>(true).size(), 2u) << "the ride model and the companion";

  // 30 differs from both the 40 carried over and the maximum of 100, so finding it on the
  // companion later proves the ride's health was copied back.
  w.ride->GetDinoRideHealthClass()->currentHealth = 30;
  w.companions->UnRideDinoAssist();
  w.Frames();
  EXPECT_FALSE(w.ride->isRiding);
  EXPECT_FLOAT_EQ(w.player->movement->walkSpeed, 5);
  EXPECT_EQ(companion->health->currentHealth, 30);
  EXPECT_TRUE(companion->gameObject()->activeSelf());
  EXPECT_EQ(w.player->playerHeadParent->transform().localPosition(), Vec3(0));
}

TEST(Ride, AnUnrideableCompanionOrNoneChangesNothingAndLeavesNoRequestPending) {
  RideWorld w;
  // No companion at all: nothing happens, and the next request is heard.
  w.companions->RideDinoAssist();
  w.Frames();
  EXPECT_FALSE(w.ride->isRiding);
  EXPECT_FALSE(w.companions->flagIsGoingToRide);
  EXPECT_FLOAT_EQ(w.player->movement->walkSpeed, 5);

  DinoBase* raptor = w.Companion("raptor", 50, 50);
  // Guards the premise: with a rideable raptor in the data, the checks below would say nothing
  // about a refusal.
  ASSERT_FALSE(raptor->dinoData->isRideable);
  w.companions->RideDinoAssist();
  w.Frames();
  EXPECT_FALSE(w.ride->isRiding);
  EXPECT_TRUE(raptor->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(w.player->movement->walkSpeed, 5);
  EXPECT_FALSE(w.companions->flagIsGoingToRide);
}

}  // namespace
