// A talk at the ranch in a window (Xvfb in CI): Bu Kades framed by her
// focus camera with the dialogue panel's choices in front of her, saved as
// a PNG (DINO_DIALOGUE_PNG, else dialogue_choices.png in the working folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/dialogue/DialoguePanel.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Window.h"
#include "quests/NPCDialog.h"
#include "tests/scenario/OneRoad.h"
#include "tests/support/Display.h"

using namespace eng;
using namespace one_road;

namespace {

TEST(NpcWindow, ADialogueWithChoicesInFrontOfAnNpcAtTheRanch) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const auto dir = FreshDir("dino_npc_window");
  Random::InitState(5);
  Game game(dir);
  Window window;
  std::string error;
  // The picture shows the game, not the debug readout.
  ASSERT_TRUE(OpenTestWindow(window, game.world, error, {.frameStats = false})) << error;
  PresentEachFrame(game, window);
  ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
  game.Run(3.0f);
  NPCDialog* kades = nullptr;
  for (NPCDialog* n : game.world.FindObjectsOfType<NPCDialog>())
    if (n->npcData && n->npcData->id == "npc_bu_kades") kades = n;
  ASSERT_NE(kades, nullptr);
  auto* panel = game.world.FindObjectOfType<DialoguePanel>();
  ASSERT_NE(panel, nullptr);
  kades->Interact();
  game.Run(1.0f);
  for (int i = 0; i < 10 && !panel->showingChoices(); ++i) {
    panel->ContinuePressed();
    game.Run(0.3f);
  }
  ASSERT_TRUE(panel->showingChoices());
  game.Run(1.0f);  // the camera has moved in, the line is fully shown
  const char* out = std::getenv("DINO_DIALOGUE_PNG");
  const std::string file = out && *out ? out : "dialogue_choices.png";
  Bitmap shot;
  ASSERT_TRUE(SaveShot(window, file, shot, error)) << error;
  EXPECT_GE(shot.width, 640);
  std::filesystem::remove_all(dir);
}

}  // namespace
