// The panel hub drawn in a window over the ranch (Xvfb in CI): a reward
// pop-up, then a dino confirmation, each saved as a PNG in the folder
// DINO_PANEL_SHOTS names (else the working folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "economy/RewardClass.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/scenario/OneRoad.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/UIConfirmDino.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

// Saves the frame just drawn and checks that the panel's colour is on it.
void Shoot(Game& game, Window& window, const std::string& file) {
  game.world.Step(kDt);
  std::string error;
  Bitmap shot;
  ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
  // The panel box (#fff3d6) sits in the middle of the screen.
  std::uint8_t px[4];
  shot.At(shot.width / 2, shot.height / 2 - 100, px);
  EXPECT_GT(px[0], 230);
  EXPECT_GT(px[1], 220);
  EXPECT_GT(px[2], 190);
}

TEST(PanelsWindow, ARewardPopUpAndADinoConfirmationOverTheRanch) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = FreshDir("dino_panels_window");
  Random::InitState(7);
  Game game(dir);
  Window window;
  std::string error;
  ASSERT_TRUE(OpenTestWindow(window, game.world, error, {.uiSprites = true})) << error;
  PresentEachFrame(game, window);
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  game.Run(2.5f);  // the loading screen has gone
  GeneralCanvasManager* hub = GeneralCanvasManager::instance.get();
  ASSERT_NE(hub, nullptr);
  UiDriver ui(game.world);

  RewardClass::GetRewardOnlyUINoData(Cost{CURRENCY_TYPE::GOLD, 500}, 1);
  game.Run(0.2f);
  EXPECT_EQ(ui.Text("Pop Up Reward/Box/Reward Card/Name"), "TQ 500");
  EXPECT_EQ(ui.Find("Pop Up Reward/Box/Reward Card/Icon")->GetComponent<Image>()->sprite, "ui/icons/coin.png");
  Shoot(game, window, ShotPath("DINO_PANEL_SHOTS", "reward_popup.png"));
  ASSERT_TRUE(ui.Click("Pop Up Reward/Box/Btn OK"));
  game.Run(0.2f);

  // A raptor as the player would own one, so the dialog's card has a dino to show.
  auto dino = std::make_shared<OwnedDino>();
  dino->data = AssetRef<DinoDataSO>(AssetDatabase::Get().Find<DinoDataSO>("raptor"));
  dino->dinoID = "raptor";
  dino->level = 3;
  dino->SetHealth(80, 100);
  dino->currentHunger = dino->maxHunger = 60;
  UIConfirmDino* ask = hub->ConfirmButchDino(dino);
  ASSERT_NE(ask, nullptr);
  bool answer = false;
  ask->OnConfirmAccepted.Subscribe([&](bool yes) { answer = yes; });
  game.Run(0.2f);
  Shoot(game, window, ShotPath("DINO_PANEL_SHOTS", "confirmation.png"));
  ASSERT_TRUE(ui.Click("Confirm Butcher/Box/Btn Yes"));
  EXPECT_TRUE(answer);
  std::filesystem::remove_all(dir);
}

}  // namespace
