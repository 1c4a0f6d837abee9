// The pen and farm achievements of the shipped game count the pens and
// farms the ranch has unlocked, and follow each new unlock.
#include <gtest/gtest.h>

#include "quests/AchievementManager.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/ShelterEntityManager.h"
#include "tests/scenario/OneRoad.h"

using namespace eng;

// Boots the whole game in a fresh folder, unlocks one pen and one farm through their managers, and
// compares the achievement goals with the managers' own counts. Counts are taken before and after,
// so the test does not depend on how many slots the ranch starts with. MeasureGoal follows an
// unlock at once, while the stored progress is checked only after UpdateAllAchievementProgress.
// The inner block ends the game before its folder is deleted.
TEST(RanchAchievements, PenAndFarmGoalsCountTheRanchsUnlockedSlots) {
  const auto dir = one_road::FreshDir("ranch_achievements");
  {
    one_road::Game game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.scene() == SceneHandlerManager::kHomeSceneName; }, 10));
    // Reaching the home scene is not the end of the setup; a further second runs before the
    // managers are looked up.
    game.Run(1.0f);
    AchievementManager* achievements = AchievementManager::instance.get();
    ShelterEntityManager* pens = ShelterEntityManager::instance.get();
    FarmEntityManager* farms = FarmEntityManager::instance.get();
    ASSERT_TRUE(achievements && pens && farms);
    const auto* penGoal = AssetDatabase::Get().Find<AchievementDataSO>("ach_unlockPen2");
    const auto* farmGoal = AssetDatabase::Get().Find<AchievementDataSO>("ach_unlockFarm1");
    ASSERT_TRUE(penGoal && farmGoal);

    const int pensBefore = pens->GetUnlockedShelterAmount();
    const int farmsBefore = farms->GetUnlockedFarmAmount();
    EXPECT_EQ(achievements->MeasureGoal(penGoal), pensBefore);
    EXPECT_EQ(achievements->MeasureGoal(farmGoal), farmsBefore);

    const ShelterRecord* lockedPen = nullptr;
    // Takes the first locked slot and keeps a pointer into the manager's own list, so the list
    // must not be resized before the unlock below reads the index.
    for (const ShelterRecord& r : pens->shelterStatuses)
      if (!r.isUnlocked && !lockedPen) lockedPen = &r;
    const FarmRecord* lockedFarm = nullptr;
    for (const FarmRecord& r : farms->farmStatuses)
      if (!r.isUnlocked && !lockedFarm) lockedFarm = &r;
    ASSERT_TRUE(lockedPen && lockedFarm) << "the ranch starts with a pen and a farm still to buy";
    pens->UnlockShelter(lockedPen->shelterIndex.get());
    farms->UnlockFarm(lockedFarm->farmIndex.get(), true);
    EXPECT_EQ(achievements->MeasureGoal(penGoal), pensBefore + 1);
    EXPECT_EQ(achievements->MeasureGoal(farmGoal), farmsBefore + 1);

    // The next counted fact carries the counts into the active records.
    achievements->UpdateAllAchievementProgress();
    for (const AchievementDataSO* goal : {penGoal, farmGoal}) {
      AchievementStatus* status = achievements->GetAchievementStatus(goal);
      ASSERT_NE(status, nullptr) << goal->id;
      EXPECT_TRUE(status->isActive) << goal->id;  // neither waits for another achievement
      EXPECT_EQ(status->currentProgress, achievements->MeasureGoal(goal)) << goal->id;
    }
  }
  std::filesystem::remove_all(dir);
}
