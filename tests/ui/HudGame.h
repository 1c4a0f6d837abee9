#pragma once
// The game launched on a fresh save and brought to the ranch with its HUD
// up, for tests that drive the HUD through the UI.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"
#include "tests/scenario/OneRoad.h"

namespace hud_test {

using namespace eng;

// A quest engine that knows only which quests are done.
class DoneQuests : public Component, public QuestHubTarget {
 public:
  std::set<const QuestDataSO*> done;
  void OnDinoKilled(const DinoDataSO*) override {}
  void OnDinoCaptured(const DinoDataSO*) override {}
  void ManualSetCompleteQuest(const QuestDataSO* q) override { done.insert(q); }
  bool IsQuestCompleted(const QuestDataSO* q) const override { return done.count(q) > 0; }
  bool IsQuestActive(const QuestDataSO*) const override { return false; }
};

struct HudGame {
  std::filesystem::path dir;
  one_road::Game game;
  UiDriver ui;

  explicit HudGame(const char* name, Vec2 screen = {1280, 720})
      : dir(one_road::FreshDir(name)), game(dir), ui(game.world) {
    game.world.Service<UiSystem>().SetScreenSize(screen);
    Input::Get().SetScreenSize(screen);
    EXPECT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Run(1.5f);  // the loading screen goes, the HUD has had its first frame
  }
  ~HudGame() { std::filesystem::remove_all(dir); }
  void Step(int frames = 1) { game.Step(frames); }
  // The launch scene's quest engine makes way for a stand-in whose answers
  // the test sets.
  DoneQuests* ReplaceQuestEngine() {
    if (QuestManager* real = QuestManager::instance.get()) game.world.Destroy(real->gameObject());
    return game.world.CreateGameObject("Quests")->AddComponent<DoneQuests>();
  }
};

}  // namespace hud_test
