// The player as shipped: the template in the game's own scenes, started from
// the launch scene like a real run, walking, draining hunger on the clock's
// tick and eating with the hand's animation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Registration.h"
#include "core/CoreStartup.h"
#include "core/data/FeedDataSO.h"
#include "core/notifications/NotificationManager.h"
#include "core/settings/SettingManager.h"
#include "core/time/TimeManager.h"
#include "creatures/HealthClass.h"
#include "engine/anim/Animator.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "player/InventoryManager.h"
#include "player/ObjectTakerController.h"
#include "player/PlayerHungerManager.h"
#include "player/PlayerManager.h"

using namespace eng;

namespace {

// Runs the real game data and scenes from the launch scene to the home scene, then checks the
// player found there: standing, walking, getting hungry and eating. The fixture owns the world and
// steps it at thirty frames a second, close to real play, so that movement and animation advance
// smoothly. It also sets a random source and a time host that outlive a world, and TearDown has to
// put both back.
constexpr float kDt = 1.0f / 30.0f;

struct ShippedPlayer : ::testing::Test {
  std::filesystem::path dir;
  std::unique_ptr<World> world;
  LogCapture log;

  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("dino_shipped_player_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A fixed seed makes random choices repeat from run to run. The time host is pointed at this
    // machine before the world exists, so the result does not hang on an outside time service.
    Random::SetSource(std::make_shared<SeededRandomSource>(5));
    RegisterAllTypes();
    SetWebTimeHost("http://127.0.0.1:9");
    world = std::make_unique<World>();
    world->Service<SaveStore>().Open(dir / "save.db");
    world->Service<PlayerPrefs>().Open(dir / "prefs.db");
    ASSERT_TRUE(LoadGameData(*world));
    SceneManager::Get().LoadSceneNow("Launch");
    // Waits for the home scene instead of a fixed time, giving up after 600 steps, which is 20 s
    // of game time. The ASSERT below then reports a start that got stuck elsewhere.
    for (int i = 0; i < 600 && SceneManager::Get().activeSceneName() != "Parvo Scene"; ++i) world->Step(kDt);
    ASSERT_EQ(SceneManager::Get().activeSceneName(), "Parvo Scene");
    Run(0.5f);
  }
  void TearDown() override {
    // The world goes first, as its stores were opened on files in the directory that is removed
    // last.
    world.reset();
    SetWebTimeHost("");
    Random::SetSource(nullptr);
    std::filesystem::remove_all(dir);
  }
  void Run(float seconds) { world->RunFor(seconds, kDt); }
};

TEST_F(ShippedPlayer, TheHomeScenePlayerStandsAtTheStartWalksAndLooksWithTheSettings) {
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  GameObject* start = GameObject::Find("Player Start");
  ASSERT_NE(start, nullptr);
  Vec3 before = player->transform().position();
  EXPECT_LT(Distance(before, start->transform().position()), 1.0f);
  FirstPersonController* fpc = player->movement.get();
  ASSERT_NE(fpc, nullptr);
  EXPECT_TRUE(fpc->isGrounded());
  // The player's camera is the one the scene is seen through.
  EXPECT_EQ(world->FindObjectsOfType<Camera>().size(), 1u);
  // The scene's settings reached this player: the authored sensitivity of 0.5.
  ASSERT_NE(SettingManager::instance.get(), nullptr);
  EXPECT_FLOAT_EQ(fpc->lookSensitivity, player->baseCameraSensitifity * 3.0f * 0.5f);

  ScriptedInput walk;
  // Forward is held for one second, and the run lasts half a second longer to let the player come
  // to rest.
  walk.At(0).HoldAxis("Vertical", 1).At(1).ReleaseAxis("Vertical");
  world->Service<Input>().Play(walk);
  Run(1.5f);
  Vec3 moved = player->transform().position() - before;
  // One second at full speed covers walkSpeed units, and the 0.8 leaves room for speeding up.
  // Height is left out, so uneven ground does not count as walking.
  EXPECT_GT(glm::length(Vec3(moved.x, 0, moved.z)), 0.8f * fpc->walkSpeed);
  EXPECT_TRUE(fpc->isGrounded());
}

TEST_F(ShippedPlayer, EveryPlayableSceneDrainsHungerOnceAPerSecondTick) {
  // Both managers are fetched once and used in all three scenes, so they have to survive the scene
  // loads.
  PlayerHungerManager* hunger = PlayerHungerManager::instance.get();
  TimeManager* time = TimeManager::Instance.get();
  ASSERT_TRUE(hunger && time);
  int ticks = 0;
  time->OnTimeChange.Subscribe([&] { ++ticks; });
  for (const char* scene : {"Parvo Scene", "Hutan Scene", "Danau Scene"}) {
    SCOPED_TRACE(scene);
    SceneManager::Get().LoadSceneNow(scene);
    // Lets the new scene settle, so that loading does not blur the starting value taken next.
    Run(1);
    float before = hunger->currentHunger;
    ticks = 0;
    Run(5);
    // Five seconds may hold one tick fewer, depending on where the window starts. The drain is
    // therefore compared with the ticks actually counted, not with the elapsed time.
    EXPECT_GE(ticks, 4);
    EXPECT_NEAR(before - hunger->currentHunger, ticks * hunger->hungerDecreasePerSecond, 1e-4f);
  }
}

TEST_F(ShippedPlayer, EatingPlaysTheHandsAnimationAndAFullPlayerIsToldSoInTheirLanguage) {
  PlayerManager* player = PlayerManager::instance.get();
  ObjectTakerController* hand = player ? player->objectTaker.get() : nullptr;
  ASSERT_NE(hand, nullptr);
  Animator* anim = hand->pickupHandAnimator.get();
  ASSERT_NE(anim, nullptr);
  ASSERT_TRUE(anim->GetController());
  const auto* meat = AssetDatabase::Get().Find<FeedDataSO>("meat");
  ASSERT_NE(meat, nullptr);
  // Two pieces, so the final count of one proves that the refused attempt used up nothing and the
  // accepted one took a single piece.
  InventoryManager::Instance->AddItem(meat, 2);
  Run(0.5f);
  ASSERT_EQ(hand->itemHolder, meat);

  // Full: refused, with the authored warning in the scene's locale ("id").
  player->PlayerEatFood();
  Run(0.2f);
  EXPECT_FALSE(hand->isEatingFood);
  auto toasts = world->FindObjectsOfType<UINotification>();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->textNotification->text, "Kamu sudah kenyang");

  // Makes the player hungry enough for the same call to be accepted this time.
  PlayerHungerManager::instance->DecreaseHunger(30);
  player->PlayerEatFood();
  // Eating begins within the call itself, before any step. The animator follows once the world
  // runs: it is in Eat after 0.1 s and back in Idle by 1.6 s.
  ASSERT_TRUE(hand->isEatingFood);
  Run(0.1f);
  EXPECT_TRUE(anim->IsInState("Eat"));
  Run(1.5f);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(InventoryManager::Instance->GetItemAmount(meat), 1);
}

}  // namespace
