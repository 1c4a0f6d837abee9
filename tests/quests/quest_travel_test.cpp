// The story chain as shipped, driven by the game's own travel: finishing the
// first quest hands over the trip to the forest, and arriving there through
// the scene loader completes it and hands over the first catch; the forest's
// stone restock opens only once its story quest is done.
#include <gtest/gtest.h>

#include "player/ObjectPickup.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"
#include "quests/SpawnItemInterval.h"
#include "tests/scenario/OneRoad.h"

using namespace eng;
using namespace one_road;

TEST(QuestTravel, ArrivingInTheForestCompletesTheTripAndTakesTheNextStoryQuest) {
  const auto dir = FreshDir("dino_quest_travel");
  {
    Game game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    game.Run(1.0f);
    const auto* talk = AssetDatabase::Get().Find<QuestDataSO>("misi1TalkToKades");
    const auto* trip = AssetDatabase::Get().Find<QuestDataSO>("misi2GoToHutan");
    const auto* firstCatch = AssetDatabase::Get().Find<QuestDataSO>("misi3CaptureDino");
    ASSERT_TRUE(talk && trip && firstCatch);
    ASSERT_TRUE(QuestClass::IsQuestActive(talk));
    EXPECT_FALSE(QuestClass::IsQuestActive(trip));
    QuestClass::ManualCompleteQuest(talk);
    ASSERT_TRUE(QuestClass::IsQuestActive(trip));  // in the same call

    SceneHandlerManager* travel = SceneHandlerManager::Instance.get();
    ASSERT_NE(travel, nullptr);
    travel->SetNextScene(AssetDatabase::Get().Find<ScenePortalSO>("portal_hutan"));
    travel->ProcessToNextScene();
    EXPECT_FALSE(QuestClass::IsQuestAlreadyCompleted(trip));  // not before the arrival
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == kExploration; }, 10));
    game.Run(0.5f);
    EXPECT_TRUE(QuestClass::IsQuestAlreadyCompleted(trip));
    EXPECT_TRUE(QuestClass::IsQuestActive(firstCatch));
    EXPECT_FALSE(QuestClass::IsQuestAlreadyCompleted(firstCatch));

    // The forest's stone restock waits for the dung-shovelling quest, far
    // along the story; once it is done a pass fills the meadow.
    SpawnItemInterval* restock = nullptr;
    for (SpawnItemInterval* area : game.world.FindObjectsOfType<SpawnItemInterval>())
      if (area->gameObject()->name() == "Stone Restock") restock = area;
    ASSERT_NE(restock, nullptr);
    game.Run(SpawnItemInterval::kStartDelaySeconds);
    EXPECT_TRUE(restock->spawnedObjects.empty());
    ASSERT_FALSE(restock->spawners.empty());
    ASSERT_NE(restock->spawners[0].get(), nullptr);
    QuestStatus* shovel =
        QuestManager::instance->GetQuestStatus(AssetDatabase::Get().Find<QuestDataSO>("misi14ShovelDinoPoop"));
    ASSERT_NE(shovel, nullptr);
    shovel->isCompleted = true;
    restock->Spawn();
    ASSERT_EQ(restock->spawnedObjects.size(), static_cast<size_t>(restock->maxItemActive));
    for (const auto& pickup : restock->spawnedObjects) EXPECT_NE(pickup.get(), nullptr);
  }
  std::filesystem::remove_all(dir);
}
