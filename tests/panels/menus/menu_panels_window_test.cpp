// The travel, settings, first-run, quest, achievement, redeem-code, tool
// and skin panels drawn in a window over the ranch (Xvfb in CI), each saved
// as a PNG in the folder DINO_PANEL_SHOTS names (else the working folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/data/DinoDataSO.h"
#include "core/data/EggDataSO.h"
#include "core/data/ShopItemKinds.h"
#include "core/data/SkinDataSO.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "panels/InteractableOpenPanel.h"
#include "panels/UIDailyReward.h"
#include "panels/UIPanelBattlePass.h"
#include "player/ExplorationPortal.h"
#include "player/PlayerDataManager.h"
#include "player/PlayerManager.h"
#include "quests/AchievementClass.h"
#include "quests/QuestClass.h"
#include "ranch/EggIncubator.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/scenario/OneRoad.h"
#include "ui/GeneralCanvasManager.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

// Walks one game session through a fixed run of panels and saves a picture of each. Shoot lets the
// game run, saves the frame and counts paper-coloured pixels; Windowed ties a window to the game's
// frames; Use reaches panels that an object on the ranch opens instead of a button. State carries
// over between the steps: the dinos added for the companion picker also supply the farm worker
// later. Panels are closed between shots so that one does not cover the next.
void Shoot(Game& game, Window& window, const std::string& file) {
  game.Run(0.3f);
  std::string error;
  Bitmap shot;
  // A fatal failure here leaves only Shoot, not the calling test, so the pixel count is skipped
  // for want of a picture and the walk goes on to the next panel.
  ASSERT_TRUE(SaveShot(window, ShotPath("DINO_PANEL_SHOTS", file), shot, error)) << error;
  // Every one of these panels draws its paper box (#fff3d6) over the ranch.
  int paper = 0;
  std::uint8_t px[4];
  // Every fourth pixel both ways, so one in sixteen is read.
  for (int y = 0; y < shot.height; y += 4)
    for (int x = 0; x < shot.width; x += 4) {
      shot.At(x, y, px);
      // The paper is 255, 243, 214 and the ranges leave some slack around it. The upper bounds on
      // green and blue keep pure white from counting as paper.
      if (px[0] > 245 && px[1] > 233 && px[1] < 250 && px[2] > 200 && px[2] < 225) ++paper;
    }
  // At least a twentieth of the samples must be paper: a 1280 by 720 shot gives 320 * 180 = 57600
  // samples, so more than 2880.
  EXPECT_GT(paper, (shot.width / 4) * (shot.height / 4) / 20) << file;
}

// Must be declared after the Game it draws, as locals are destroyed in reverse order and the
// window then goes while the world still exists.
struct Windowed {
  Window window;
  explicit Windowed(Game& game) {
    std::string error;
    // Throws because a constructor cannot use a fatal assertion; the exception ends the test
    // instead of letting it run on without a window.
    if (!OpenTestWindow(window, game.world, error, {.uiSprites = true})) throw std::runtime_error(error);
    PresentEachFrame(game, window);
  }
};

// Interacts with every panel opener of that name. A name that matches none does nothing here, and
// it is the paper count of the next Shoot that notices the panel is absent.
void Use(Game& game, const char* name) {
  for (InteractableOpenPanel* t : game.world.FindObjectsOfType<InteractableOpenPanel>())
    if (t->gameObject()->name() == name) t->Interact();
}

TEST(MenuPanelsWindow, EachPanelOverTheRanch) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = FreshDir("dino_menu_panels_window");
  // Seeded before the game is built, so that random choices made while it starts repeat from run
  // to run.
  Random::InitState(7);
  Game game(dir, /*firstRun=*/true);
  Windowed w(game);
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  // The scene name changes before the loading screen has gone, so the extra wait keeps that screen
  // out of the first picture.
  game.Run(2.5f);
  UiDriver ui(game.world);
  Shoot(game, w.window, "first_run_language.png");
  ASSERT_TRUE(ui.Click("btnEnglish"));
  ASSERT_TRUE(ui.Type("nameField", "Rani", false));
  Shoot(game, w.window, "first_run_name.png");
  ASSERT_TRUE(ui.Click("btnSubmit"));
  game.Run(0.3f);

  GeneralCanvasManager* hub = GeneralCanvasManager::instance.get();
  // Can be called whichever panel is open: only close buttons in view are clicked. The short run
  // afterwards lets the closing finish before another panel opens.
  auto closeAll = [&] {
    for (const char* close :
         {"travelClose", "settingsClose", "questsClose", "achievementsClose", "redeemClose", "upgradeToolClose",
          "equipSkinClose", "battlePassClose", "dailyRewardClose", "companionPickerClose"})
      if (ui.IsVisible(close)) ui.Click(close);
    game.Run(0.2f);
  };
  game.world.FindObjectOfType<ExplorationPortal>()->Interact();
  Shoot(game, w.window, "travel.png");
  closeAll();
  ASSERT_TRUE(ui.Click("Btn Settings"));
  Shoot(game, w.window, "settings.png");
  closeAll();
  const auto* raptor = AssetDatabase::Get().Find<DinoDataSO>("raptor");
  // Kills are reported straight to the quests and the achievements, with no fight, so that both
  // panels have progress to draw.
  for (int i = 0; i < 10; ++i) {
    QuestClass::AnyDinoKilled(raptor);
    AchievementClass::OnDinoKilled(raptor);
  }
  ASSERT_TRUE(ui.Click("Btn Quests"));
  game.Run(0.1f);
  ui.Click("tabSide");
  Shoot(game, w.window, "quests.png");
  closeAll();
  ASSERT_TRUE(ui.Click("Btn Achievements"));
  Shoot(game, w.window, "achievements.png");
  closeAll();
  hub->OpenPanelRedeemCode();
  ui.Type("codeField", "DINORANCH", false);
  Shoot(game, w.window, "redeem.png");
  closeAll();
  Use(game, "Anvil");
  Shoot(game, w.window, "tools.png");
  closeAll();
  Use(game, "Wardrobe");
  Shoot(game, w.window, "skins.png");
  closeAll();
  CurrencyManager::instance->AddBattlePassPoin(20);
  ASSERT_TRUE(ui.Click("Btn Battle Pass"));
  game.Run(0.2f);
  auto* pass = hub->currentUIPanelBattlePass->GetComponent<UIPanelBattlePass>();
  ui.Click(pass->uIRewardBattles[0]->btnClaim->gameObject());
  game.Run(0.2f);
  // The claim may bring up a reward box, which would cover the pass in the picture.
  if (ui.IsVisible("Pop Up Reward/Box/Btn OK")) ui.Click("Pop Up Reward/Box/Btn OK");
  Shoot(game, w.window, "battle_pass.png");
  closeAll();
  // The day is written straight into the manager instead of letting days pass. The card tapped
  // below has index 2, so it is the third.
  DailyRewardManager::Instance->_currentDay = 3;
  hub->OpenDailyReward();
  game.Run(0.1f);
  ui.Click(hub->currentUIDailyReward->GetComponent<UIDailyReward>()->_rewardCards[2]->gameObject());
  Shoot(game, w.window, "daily_reward.png");
  closeAll();

  // The companion picker, with dinos to choose from.
  PlayerDinoManager* dinos = PlayerDinoManager::instance.get();
  OwnedDinoPtr made;
  for (const char* species : {"raptor", "stego", "trike"})
    dinos->AddDino(AssetDatabase::Get().Find<DinoDataSO>(species), made);
  dinos->SelectDinoAssist(dinos->dinos.front());
  hub->OpenDinoAssistSelector();
  Shoot(game, w.window, "companion_picker.png");
  closeAll();
  ui.Click("companionPickerClose");
  game.Run(0.3f);

  // The farm with a worker, and the worker picker.
  const auto* slot = AssetDatabase::Get().Find<ShopItemDataSO_FarmSlot>("shop_farm_1");
  // The farm is unlocked before a worker is set on it. Index 1 exists because three dinos were
  // added above.
  FarmEntityManager::instance->UnlockFarm(slot, false);
  FarmEntityManager::instance->SetWorkingDinoAtFarm(slot, dinos->dinos[1]);
  hub->OpenUIFarmProduction(slot);
  game.Run(2.0f);
  Shoot(game, w.window, "farm.png");
  if (SkinOwned* meat = PlayerDataManager::instance->GetSkinOwned(AssetDatabase::Get().Find<SkinDataSO>("farm_meat"))) {
    meat->isOwned = true;
    meat->amount = 2;
  }
  ui.Click("tabFarmSkins");
  Shoot(game, w.window, "farm_skins.png");
  ui.Click("tabFarmProduction");
  game.Run(0.2f);
  ui.Click("farmChooseWorker");
  Shoot(game, w.window, "farm_worker_picker.png");
  ui.Click("farmWorkerPickerClose");
  ui.Click("farmClose");
  game.Run(0.3f);

  // An egg in an incubator in front of the player: the countdown over it.
  dinos->SelectDinoAssist(nullptr);
  dinos->SpawnDinoAssistToWorld();
  Camera* view = Camera::main();
  ASSERT_NE(view, nullptr);
  // The camera's own tilt is cleared before its forward vector is flattened: looking straight down
  // would leave a zero vector, which cannot be normalised. Normalising after y is dropped makes
  // the distance along the ground a full 7 units.
  view->transform().SetLocalEulerAngles({0, 0, 0});
  Vec3 ahead = view->transform().forward();
  ahead.y = 0;
  ahead = glm::normalize(ahead);
  const Vec3 spot = view->transform().position() + ahead * 7.0f;
  GameObject* placed = Instantiate(TemplateRef{"ranch/incubator"}, Vec3(spot.x, 0, spot.z), Quat(1, 0, 0, 0));
  ASSERT_NE(placed, nullptr);
  game.Step();
  placed->GetComponent<EggIncubator>()->SetIncubateEgg(AssetDatabase::Get().Find<EggDataSO>("egg_rare"));
  game.Run(1.5f);
  std::string error;
  // Saved without Shoot, since no panel is open here and the paper count would fail.
  ASSERT_TRUE(w.window.SaveScreenshot(ShotPath("DINO_PANEL_SHOTS", "incubator_countdown.png"), error)) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
