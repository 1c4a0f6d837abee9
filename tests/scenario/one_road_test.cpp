// The road of a lasso capture, end to end on the game's own content: launch,
// travel to an exploration scene, pick the lasso, hold the fire button on a
// wild dino and let go, find the dino among the owned ones, put it in a pen
// at home, claim the gold it makes, and find all of it again after the game
// is started again on the same save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "creatures/DinoBase.h"
#include "creatures/HealthClass.h"
#include "economy/CurrencyManager.h"
#include "engine/fpc/FirstPersonController.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/UiDriver.h"
#include "player/LassoManager.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerTool.h"
#include "player/UICaptureDino.h"
#include "quests/AchievementManager.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"
#include "ranch/DinoShelter.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/scenario/OneRoad.h"

using namespace eng;
using namespace one_road;

namespace {

TEST(OneRoad, ThePlayersLassoAndItsHudComeOnWithTheLassoTool) {
  World world;
  RegisterAllTypes();
  ASSERT_TRUE(LoadGameData(world));
  GameObject* root = Instantiate("player/player", Vec3(0), Quat(1, 0, 0, 0));
  ASSERT_NE(root, nullptr);
  world.Step(kDt);
  PlayerManager* player = root->GetComponent<PlayerManager>();
  LassoManager* lasso = root->GetComponentInChildren<LassoManager>(true);
  UICaptureDino* hud = root->GetComponentInChildren<UICaptureDino>(true);
  ASSERT_TRUE(player && lasso && hud);
  EXPECT_FALSE(lasso->gameObject()->activeInHierarchy());
  EXPECT_FALSE(hud->gameObject()->activeInHierarchy());

  player->SelectTool(PlayerTool::kLasso);
  world.Step(kDt);
  EXPECT_TRUE(lasso->gameObject()->activeInHierarchy());
  EXPECT_TRUE(hud->gameObject()->activeInHierarchy());
  EXPECT_EQ(lasso->playerCamera.get(), Camera::main() ? Camera::main()->gameObject() : nullptr);
  EXPECT_EQ(hud->lassoManager.get(), lasso);
  EXPECT_EQ(lasso->uICaptureDino.get(), hud);
  EXPECT_TRUE(lasso->playerCaptureDino);
  EXPECT_TRUE(player->movement->shotButton());
  EXPECT_TRUE(UiDriver(world).IsVisible(hud->btnCapture->gameObject()));

  player->SelectTool(PlayerTool::kHands);
  EXPECT_FALSE(lasso->gameObject()->activeInHierarchy());
  EXPECT_FALSE(hud->gameObject()->activeInHierarchy());
}

TEST(OneRoad, ALassoCaptureEndsInTheOwnedListAndSurvivesARestart) {
  const auto dir = FreshDir("dino_one_road");
  Random::InitState(20240611);
  std::string ownId;
  std::string species;
  int durabilityLeft = 0;
  int goldAfterClaim = 0;
  {
    Game game(dir);
    ASSERT_TRUE(TravelToExploration(game));
    PlayerManager* player = PlayerManager::instance.get();
    ASSERT_NE(player, nullptr);
    PlayerDinoManager* owned = PlayerDinoManager::instance.get();
    PlayerDataManager* data = PlayerDataManager::instance.get();
    ASSERT_NE(owned, nullptr) << "the launch scene carries no PlayerDinoManager";
    ASSERT_NE(data, nullptr) << "the launch scene carries no PlayerDataManager";
    const size_t ownedBefore = owned->dinos.size();

    // 1. The lasso is picked: its manager and HUD are on, the fire button
    //    is its capture button.
    player->SelectTool(PlayerTool::kLasso);
    LassoManager* lasso = player->GetComponentInChildren<LassoManager>();
    UICaptureDino* hud = player->GetComponentInChildren<UICaptureDino>();
    ASSERT_NE(lasso, nullptr);
    ASSERT_NE(hud, nullptr);
    game.Step();
    Transform& camera = lasso->playerCamera->transform();

    // 2-5. Hold on a wild dino, let go; an escape means another throw once
    //      the lasso is ready again.
    const int durability = data->lassoCurrentHealth;
    ASSERT_GT(durability, 0);
    for (int attempt = 0; attempt < durability; ++attempt) {
      ASSERT_TRUE(game.RunUntil([&] { return lasso->IsLassoReadyToUse(); }, 10));
      DinoBase* dino = NearestWildDino(game.world, player->transform().position());
      ASSERT_NE(dino, nullptr) << "no wild dino in " << kExploration;
      WalkUpTo(*player, *dino, 5.0f);
      Aim(*player, camera, *dino);
      HoldAndRelease();
      bool thrown = false;
      for (int i = 0; i < 60 && !thrown; ++i) {
        Aim(*player, camera, *dino);
        game.Step();
        thrown = lasso->isCapturing;
      }
      ASSERT_TRUE(thrown) << "the throw at " << dino->gameObject()->name() << " did not start";
      EXPECT_EQ(data->lassoCurrentHealth, durability - attempt - 1);
      EXPECT_FALSE(player->movement->playerCanMove);
      EXPECT_TRUE(dino->health->isInvulnerable);
      Handle<GameObject> body = dino->gameObject();
      const bool success = lasso->willGetCapturedTarget;
      species = dino->dinoData->dinoID;
      game.Run(3.4f);
      EXPECT_FALSE(lasso->isCapturing);
      EXPECT_TRUE(player->movement->playerCanMove);
      if (!success) {
        ASSERT_TRUE(body) << "an escaped dino stays";
        continue;
      }
      {
        EXPECT_FALSE(body) << "a captured dino leaves the scene";
        ASSERT_EQ(owned->dinos.size(), ownedBefore + 1);
        ownId = owned->dinos.back()->dinoOwnID;
        EXPECT_EQ(owned->dinos.back()->dinoID, species);
        EXPECT_EQ(owned->dinos.back()->level, 1);
        EXPECT_EQ(ownId.size(), 10u);
        break;
      }
    }
    ASSERT_FALSE(ownId.empty()) << "no throw caught a dino";
    // The catch counted for the capture quest taken on the first frame.
    ASSERT_NE(QuestManager::instance.get(), nullptr) << "the launch scene carries no QuestManager";
    const auto* captureQuest = AssetDatabase::Get().Find<QuestDataSO>("side_captureFirstDino");
    ASSERT_NE(captureQuest, nullptr);
    EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(captureQuest));
    EXPECT_EQ(QuestClass::GetQuestActiveStatus(captureQuest)->currentProgress, 1);
    ASSERT_NE(AchievementManager::instance.get(), nullptr) << "the launch scene carries no AchievementManager";
    EXPECT_EQ(AchievementManager::instance->allDinoCaptured, 1);
    durabilityLeft = data->lassoCurrentHealth;
    // The quest and achievement progress waits out its save windows.
    game.Run(3.5f);

    // 8. Home again: the caught dino goes into the first pen, makes gold
    //    there in real time, and the gold is claimed into the wallet.
    SceneHandlerManager* travel = SceneHandlerManager::Instance.get();
    ASSERT_NE(travel, nullptr);
    travel->SetNextScene(AssetDatabase::Get().Find<ScenePortalSO>("portal_home"));
    travel->ProcessToNextScene();
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Run(2.0f);  // the pens are rebuilt 1 s after arriving
    ShelterEntityManager* pens = ShelterEntityManager::instance.get();
    ASSERT_NE(pens, nullptr) << "the launch scene carries no ShelterEntityManager";
    const auto* firstPen = AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
    ASSERT_NE(firstPen, nullptr);
    ShelterRecord* pen = pens->GetShelterStatus(firstPen);
    ASSERT_TRUE(pen && pen->isUnlocked) << "the first pen is open from the start";
    OwnedDinoPtr caught = owned->GetDinoStatus(ownId);
    bool penned = false;
    pens->AddDinoToShelter(firstPen, caught, false, penned);
    ASSERT_TRUE(penned);
    ShelterEntity* scenePen = pen->GetShelterEntity();
    ASSERT_NE(scenePen, nullptr) << "the home scene has no pen for the first slot";
    ASSERT_NE(scenePen->GetDinoShelter(caught), nullptr) << "the pen shows its new dino";
    game.Run(20.0f);
    EXPECT_GT(pen->amountProduced, 0.0f);
    CurrencyManager* wallet = CurrencyManager::instance.get();
    ASSERT_NE(wallet, nullptr);
    const int goldBefore = wallet->currentGold;
    const float produced = pen->amountProduced;
    pen->Claim(nullptr);
    goldAfterClaim = wallet->currentGold;
    EXPECT_EQ(goldAfterClaim, goldBefore + Mathf::RoundToInt(produced));
    EXPECT_GT(goldAfterClaim, goldBefore);
    game.Step();  // this frame's writes reach the file
  }
  {
    // 7. The game again on the same save: the dino is owned, the lasso as worn.
    Game again(dir);
    again.Run(1.0f);
    PlayerDinoManager* owned = PlayerDinoManager::instance.get();
    ASSERT_NE(owned, nullptr);
    auto record = owned->GetDinoStatus(ownId);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->dinoID, species);
    EXPECT_EQ(record->level, 1);
    ASSERT_NE(PlayerDataManager::instance.get(), nullptr);
    EXPECT_EQ(PlayerDataManager::instance->lassoCurrentHealth, durabilityLeft);
    const auto* captureQuest = AssetDatabase::Get().Find<QuestDataSO>("side_captureFirstDino");
    EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(captureQuest));
    ASSERT_NE(AchievementManager::instance.get(), nullptr);
    EXPECT_EQ(AchievementManager::instance->allDinoCaptured, 1);
    // The claimed gold is in the wallet and the dino still in its pen.
    ASSERT_NE(CurrencyManager::instance.get(), nullptr);
    EXPECT_EQ(CurrencyManager::instance->currentGold, goldAfterClaim);
    EXPECT_TRUE(record->isInShelter);
    const auto* firstPen = AssetDatabase::Get().Find<ShopItemDataSO_ShelterSlot>("shop_pen_1");
    ASSERT_NE(ShelterEntityManager::instance.get(), nullptr);
    ShelterRecord* pen = ShelterEntityManager::instance->GetShelterStatus(firstPen);
    ASSERT_NE(pen, nullptr);
    EXPECT_TRUE(std::find(pen->activeDinoIDs.begin(), pen->activeDinoIDs.end(), ownId) != pen->activeDinoIDs.end());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
