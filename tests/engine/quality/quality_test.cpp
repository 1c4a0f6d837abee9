/*
 * Checks the table of quality presets and the per-world settings object that selects from it.
 * Level 0 is the cheapest and costs rise with the index. The settings object announces real
 * changes through events and separately records each accepted request, so the tests compare both
 * lists. A refused level must leave the current level and both lists as they were.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/quality/QualitySettings.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

TEST(Quality, PresetsGetCheaperDownwardsAndFogHidesTheFarPlane) {
  const auto& p = QualitySettings::Presets();
  // Reaches the size of the level count only if no two presets share a name.
  std::set<std::string> names;
  for (int i = 0; i < QualitySettings::kLevelCount; ++i) {
    SCOPED_TRACE(i);
    names.insert(p[i].name);
    EXPECT_GT(p[i].resolutionScale, 0.0f);
    EXPECT_LE(p[i].resolutionScale, 1.0f);
    EXPECT_LT(p[i].fogStart, p[i].fogEnd);
    if (p[i].fogEnabled) {
      // Fog must be complete before the draw distance cuts objects off, or they would vanish in
      // plain sight.
      EXPECT_LE(p[i].fogEnd, p[i].drawDistance);
    }
    if (i > 0) {
      // Neighbouring levels may share a resolution scale or shadow setting, but the draw distance
      // must grow at each level.
      EXPECT_GE(p[i].resolutionScale, p[i - 1].resolutionScale);
      EXPECT_GT(p[i].drawDistance, p[i - 1].drawDistance);
      EXPECT_GE(p[i].shadows, p[i - 1].shadows);
    }
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(QualitySettings::kLevelCount));
  // The three levels the settings panel offers must differ from each other.
  EXPECT_LT(p[0].drawDistance, p[2].drawDistance);
  EXPECT_LT(p[2].drawDistance, p[4].drawDistance);
}

TEST(Quality, SetLevelRaisesOnChangeAndRecordsEveryCall) {
  World world;
  auto& q = QualitySettings::Of(world);
  EXPECT_EQ(q.level(), QualitySettings::kDefaultLevel);
  std::vector<int> raised;
  q.OnLevelChanged.Subscribe([&](int l) { raised.push_back(l); });

  EXPECT_TRUE(q.SetLevel(4));
  EXPECT_EQ(q.level(), 4);
  EXPECT_STREQ(q.levelName(), QualitySettings::Presets()[4].name);
  EXPECT_EQ(q.preset().drawDistance, QualitySettings::Presets()[4].drawDistance);
  // Choosing the current level again succeeds and is recorded, but raises no event: hence 4, 0 in
  // one list and 4, 4, 0 in the other.
  EXPECT_TRUE(q.SetLevel(4));
  EXPECT_TRUE(q.SetLevel(0));
  EXPECT_EQ(raised, (std::vector<int>{4, 0}));
  EXPECT_EQ(q.appliedLevels(), (std::vector<int>{4, 4, 0}));
}

TEST(Quality, OutOfRangeLevelsAreRefusedClearly) {
  World world;
  auto& q = QualitySettings::Of(world);
  // Set before subscribing, so the counter sees only what the refused levels cause.
  q.SetLevel(2);
  int raised = 0;
  q.OnLevelChanged.Subscribe([&](int) { ++raised; });
  for (int bad : {-1, 6, 3 * 2 + 1, 1 << 30}) {
    SCOPED_TRACE(bad);
    // A new capture for each value, so a message from an earlier round cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(q.SetLevel(bad));
    EXPECT_EQ(q.level(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quality level " + std::to_string(bad) + " does not exist"));
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(q.appliedLevels(), (std::vector<int>{2}));
}

TEST(Quality, TargetFrameRate) {
  World world;
  auto& q = QualitySettings::Of(world);
  EXPECT_EQ(q.targetFrameRate(), QualitySettings::kNoFrameRateCap);
  // A period of zero means that there is no cap.
  EXPECT_EQ(q.targetFramePeriod(), 0.0);
  std::vector<int> raised;
  q.OnTargetFrameRateChanged.Subscribe([&](int f) { raised.push_back(f); });
  q.SetTargetFrameRate(60);
  EXPECT_DOUBLE_EQ(q.targetFramePeriod(), 1.0 / 60);
  q.SetTargetFrameRate(60);
  q.SetTargetFrameRate(100);
  q.SetTargetFrameRate(0);  // no cap, like any value below 1
  EXPECT_EQ(q.targetFrameRate(), QualitySettings::kNoFrameRateCap);
  // The repeated 60 raises nothing, and the 0 arrives as -1, the value for no cap.
  EXPECT_EQ(raised, (std::vector<int>{60, 100, -1}));
  EXPECT_EQ(q.appliedFrameRates(), (std::vector<int>{60, 60, 100, -1}));
}

}  // namespace
