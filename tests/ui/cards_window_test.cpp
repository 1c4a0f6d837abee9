// The dex, a dino card and the compass drawn in a window (Xvfb in CI), each
// reached by clicks as a player reaches them and saved as a PNG in the
// folder DINO_CARD_SHOTS names (else the working folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "creatures/DinoBase.h"
#include "creatures/Expedition.h"
#include "creatures/ExplorationManager.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "player/InventoryManager.h"
#include "player/PlayerManager.h"
#include "quests/QuestManager.h"
#include "ranch/PlayerDinoManager.h"
#include "tests/scenario/OneRoad.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/cards/UIDinoDexListItem.h"
#include "ui/field/UICompassQuestTracker.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

void Shoot(Game& game, Window& window, const std::string& file) {
  game.world.Step(kDt);
  std::string error;
  Bitmap shot;
  ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
  EXPECT_EQ(shot.width, static_cast<int>(window.windowSize().x));
}

const DinoDataSO* Species(const char* id) { return AssetDatabase::Get().Find<DinoDataSO>(id); }

TEST(CardsWindow, TheDexADinoCardAndTheCompassInTheField) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = FreshDir("dino_cards_window");
  Random::InitState(11);
  Game game(dir);
  Window window;
  std::string error;
  ASSERT_TRUE(OpenTestWindow(window, game.world, error, {.uiSprites = true, .frameStats = false})) << error;
  PresentEachFrame(game, window);
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  game.Run(2.5f);
  UiDriver ui(game.world);
  Localization::Get().SetLocale("en");

  // A few dinos caught, one of them sold again (seen, not owned).
  PlayerDinoManager* dinos = PlayerDinoManager::instance.get();
  ASSERT_NE(dinos, nullptr);
  for (const char* id : {"raptor", "trike", "stego", "brachio"}) Expedition::AddCapturedDino(Species(id));
  OwnedDinoPtr sold;
  for (const OwnedDinoPtr& d : dinos->dinos)
    if (d->data.get() == Species("stego")) sold = d;
  dinos->RemoveDino(sold);
  OwnedDinoPtr brachio;
  for (const OwnedDinoPtr& d : dinos->dinos)
    if (d->data.get() == Species("brachio")) brachio = d;
  ASSERT_NE(brachio, nullptr);
  brachio->playerRenameDino = "Tinggi";
  dinos->SelectDinoAssist(brachio);
  game.Run(0.2f);

  ASSERT_TRUE(ui.Click("Btn Dex")) << ui.lastError();
  game.Run(0.2f);
  for (UIDinoDexListItem* row : game.world.FindObjectsOfType<UIDinoDexListItem>())
    if (row->currentData == Species("trike")) {
      ASSERT_TRUE(ui.Click(row->gameObject())) << ui.lastError();
    }
  game.Run(0.2f);
  EXPECT_EQ(ui.Text("Dino Dex/Box/Selected Dino/Owned Status"), "Owned");
  Shoot(game, window, ShotPath("DINO_CARD_SHOTS", "dex.png"));
  ASSERT_TRUE(ui.Click("Dino Dex/Box/Btn Close"));

  // The companion's card in its feed panel, opened from the HUD widget.
  InventoryManager::Instance->AddItem(AssetDatabase::Get().Find<ItemData>("berries"), 6);
  InventoryManager::Instance->AddItem(AssetDatabase::Get().Find<ItemData>("meat"), 3);
  brachio->DecreaseHungerDino(brachio->maxHunger * 0.4f);
  game.Run(0.2f);
  ASSERT_TRUE(ui.Click("Companion/Info/Btn Feed")) << ui.lastError();
  game.Run(0.2f);
  EXPECT_EQ(ui.Text("Feed Dino/Box/Dino To Feed/Name"), Species("brachio")->dinoName);
  Shoot(game, window, ShotPath("DINO_CARD_SHOTS", "dino_card.png"));
  ASSERT_TRUE(ui.Click("Feed Dino/Box/Btn Close"));

  // In the forest: quest targets ahead to the right, to the left and behind.
  // The raptor comes along to the forest.
  for (const OwnedDinoPtr& d : dinos->dinos)
    if (d->data.get() == Species("raptor")) dinos->SelectDinoAssist(d);
  ASSERT_TRUE(TravelToExploration(game, 2.0f));
  game.Run(1.0f);
  ASSERT_GT(PlayerManager::instance->transform().position().y, -1.0f);  // standing on the forest floor
  Transform& player = PlayerManager::instance->transform();
  Vec3 forward = player.forward();
  forward.y = 0;
  forward = glm::normalize(forward);
  const Vec3 right(-forward.z, 0, forward.x);
  auto place = [&](Vec3 at) {
    GameObject* go = game.world.CreateGameObject("Quest Target");
    go->transform().SetPosition(at);
    return go;
  };
  QuestManager* quests = QuestManager::instance.get();
  ASSERT_NE(quests, nullptr);
  quests->transformActiveMainQuest = place(player.position() + forward * 24.0f + right * 7.0f);
  quests->transformActiveSideQuest = place(player.position() - forward * 40.0f);
  quests->transformActiveDailyQuest = place(player.position() + forward * 15.0f - right * 12.0f);
  // The companion waits a little ahead and to the left, out of the way of the view.
  if (ExplorationManager* field = ExplorationManager::instance.get())
    if (DinoBase* buddy = field->GetDinoAssistBase()) buddy->transform().SetPosition(player.position() + forward * 5.0f - right * 3.0f);
  game.Run(0.3f);
  EXPECT_TRUE(ui.IsVisible("Compass/Main Quest Marker"));
  EXPECT_TRUE(ui.IsVisible("Companion Button/Btn Companion"));
  Shoot(game, window, ShotPath("DINO_CARD_SHOTS", "compass.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
