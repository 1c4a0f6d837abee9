// The villains of the home scene on the game's own content: the spawner is
// in "Parvo Scene", sends nobody while no pen holds a dino, and after its
// trigger quest sends the shipped villain from the village road to the pen,
// where it hits the dino until the player's slingshot turns it. With a
// display (Xvfb in CI) the raid is saved as villain_raid.png in the folder
// DINO_VILLAIN_PNG_DIR names (else the working folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/data/ShopItemKinds.h"
#include "creatures/HealthClass.h"
#include "creatures/VillagerVillainSpawner.h"
#include "creatures/VillainVillager.h"
#include "creatures/Villain_AI.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "player/InventoryManager.h"
#include "player/PlayerTool.h"
#include "player/SlingshotManager.h"
#include "quests/QuestClass.h"
#include "quests/TimeIntervalEvent.h"
#include "ranch/DinoShelter.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/scenario/OneRoad.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

template <class T>
const T* Find(const char* id) {
  return AssetDatabase::Get().Find<T>(id);
}

// The player's body and camera turned so the camera looks at `at`.
void LookAt(PlayerManager& player, Vec3 at) {
  Transform& camera = Camera::main()->transform();
  Vec3 dir = at - camera.position();
  float yaw = std::atan2(-dir.x, -dir.z) * Mathf::Rad2Deg;
  float pitch = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z)) * Mathf::Rad2Deg;
  player.transform().SetEulerAngles({0, yaw, 0});
  camera.SetLocalEulerAngles({pitch, 0, 0});
}

TEST(HomeSceneVillains, TheShippedVillainComesFromTheVillageRaidsAPenAndTurnsOnTheSlingshot) {
  const auto dir = FreshDir("dino_villain_scene");
  Random::InitState(5);
  Game game(dir);
  std::unique_ptr<Window> window;
  std::string error;
  if (HasDisplay()) {
    window = std::make_unique<Window>();
    WindowOptions options;
    options.vsync = false;
    ASSERT_TRUE(window->Open(options, error)) << error;
    Input::Get().SetScreenSize(window->windowSize());
  }
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  game.Run(2.5f);

  VillagerVillainSpawner* spawner = game.world.FindObjectOfType<VillagerVillainSpawner>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_TRUE(spawner->villainSpawnPos && spawner->timeIntervalEvent);
  const QuestDataSO* trigger = spawner->immediatelySpawnAfterQuestCompleted.get();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(spawner->timeIntervalEvent->OnTimePassed.ListenerCount(), 1);

  // Nothing in the pens yet: nobody comes.
  spawner->SpawnVillain();
  EXPECT_TRUE(game.world.FindObjectsOfType<VillainVillager>().empty());

  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  const auto* slot = Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
  ASSERT_TRUE(pens && slot);
  OwnedDinoPtr dino;
  PlayerDinoManager::instance->AddDino(Find<DinoDataSO>("raptor"), dino);
  bool ok = false;
  pens->AddDinoToShelter(slot, dino, false, ok);
  ASSERT_TRUE(ok);
  game.Run(0.5f);

  QuestClass::OnQuestCompleted.Invoke(trigger);
  game.Run(1.1f);
  auto villains = game.world.FindObjectsOfType<VillainVillager>();
  ASSERT_EQ(villains.size(), 1u);
  Handle<VillainVillager> villain = villains[0];
  EXPECT_LT(Distance(villain->transform().position(), spawner->villainSpawnPos->transform().position()), 1.0f);
  ShelterEntity* pen = pens->GetShelterEntity(slot);
  EXPECT_EQ(villain->shelterToGo.get(), pen);

  // All the way from the village road to the pen, then blows on the dino.
  const int full = dino->currentHealth;
  ASSERT_TRUE(game.RunUntil([&] { return villain && dino->currentHealth < full; }, 60));
  EXPECT_TRUE(pens->GetShelterStatus(slot)->beingAttacked);

  // The player a few metres off, slingshot out, looking at the villain.
  PlayerManager* player = PlayerManager::instance.get();
  ASSERT_NE(player, nullptr);
  player->health->isInvulnerable = true;
  Vec3 at = villain->transform().position();
  // On the far side of the villain from the dino it hits, so the dino does
  // not take the stone.
  ASSERT_TRUE(villain->ai->targetDino);
  Vec3 side = at - villain->ai->targetDino->transform().position();
  side.y = 0;
  player->transform().SetPosition(at + glm::normalize(side) * 7.0f + Vec3(0, 0.3f, 0));
  Physics::SyncTransforms();
  InventoryManager::Instance->AddItem(Find<ItemData>("stone"), 10);
  player->tool->SelectTool(PlayerTool::kSlingshot);
  game.Step(2);
  SlingshotManager* sling = game.world.FindObjectOfType<SlingshotManager>();
  ASSERT_NE(sling, nullptr);
  // At the head: a stone at the chest would clip the pen's fence.
  LookAt(*player, villain->transform().position() + Vec3(0, 1.6f, 0));
  game.Step(1);
  const int before = villain->health->currentHealth;
  sling->ShootProjectile(1);
  ASSERT_TRUE(game.RunUntil([&] { return villain->health->currentHealth < before; }, 1));
  EXPECT_TRUE(villain->ai->isAttackedByPlayer);
  EXPECT_EQ(villain->ai->targetAttack.get(), player->gameObject());

  if (window) {
    // Drawn only from here: the walk from the village is long to render.
    window->Attach(game.world.Service<Renderer>());
    game.Run(0.6f);
    LookAt(*player, villain->transform().position() + Vec3(0, 1.0f, 0));
    Camera::main()->transform().SetLocalEulerAngles({-8, 0, 0});
    for (int i = 0; i < 3; ++i) {
      game.world.Step(kDt);
      window->PollEvents();
      window->Present();
    }
    const char* outDir = std::getenv("DINO_VILLAIN_PNG_DIR");
    const std::string file = (outDir && *outDir ? std::string(outDir) + "/" : std::string()) + "villain_raid.png";
    Bitmap shot;
    ASSERT_TRUE(SaveShot(*window, file, shot, error)) << error;
    EXPECT_GE(shot.width, 640);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
