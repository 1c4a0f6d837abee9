/*
 * Gives test rewards, shows collected item counts and the frame rate, and swaps two groups of
 * scene objects. The components do not depend on one another: each works on the handles and values
 * listed in its Reflect, and empty label or object handles are skipped. The two readouts refresh
 * themselves from the engine's update calls, while the rewards and the swap are also exposed as
 * callables.
 */
#include "devtools/DebugTools.h"

#include <cmath>
#include <cstdio>

#include "economy/RewardClass.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/quality/QualitySettings.h"
#include "quests/AchievementManager.h"

void DebugGetReward::GetDiamond() { RewardClass::GetReward(rewardCurrency); }
void DebugGetReward::GetItem() { RewardClass::GetReward(rewardItem); }
void DebugGetReward::GetDino() { RewardClass::GetReward(rewardDino); }
void DebugGetReward::GetSkin() { RewardClass::GetReward(rewardSkin); }

void DebugGetReward::Reflect(eng::FieldList<DebugGetReward>& f) {
  f.Field("rewardCurrency", &DebugGetReward::rewardCurrency)
      .Field("rewardItem", &DebugGetReward::rewardItem)
      .Field("rewardDino", &DebugGetReward::rewardDino)
      .Field("rewardSkin", &DebugGetReward::rewardSkin)
      .Callable("GetDiamond", &DebugGetReward::GetDiamond)
      .Callable("GetItem", &DebugGetReward::GetItem)
      .Callable("GetDino", &DebugGetReward::GetDino)
      .Callable("GetSkin", &DebugGetReward::GetSkin);
}

// A manager already set on the component is kept; the shared instance is only the fallback.
void DebugStatusAchievement::Start() {
  if (!achievementManager) achievementManager = AchievementManager::instance;
}

// Zero is a real count and shows as "0"; only negative values stand for a missing counter.
void DebugStatusAchievement::Set(int rock, int carrot, int grass, int meat) {
  auto show = [](eng::Handle<eng::Label>& label, int value) {
    if (label) label->SetText(value < 0 ? std::string("-") : std::to_string(value));
  };
  show(textAchievementRockAmount, rock);
  show(textAchievementCarrotAmount, carrot);
  show(textAchievementGrassAmount, grass);
  show(textAchievementMeatAmount, meat);
}

void DebugStatusAchievement::FixedUpdate() {
  AchievementManager* manager = achievementManager.get();
  auto amount = [manager](size_t i) {
    return manager && i < manager->specificItemStatus.size() ? manager->specificItemStatus[i].collectedAmount : -1;
  };
  // The list holds meat at 2 and grass at 3, while Set takes grass before meat, hence the crossed
  // indices.
  Set(amount(0), amount(1), amount(3), amount(2));
}

void DebugStatusAchievement::Reflect(eng::FieldList<DebugStatusAchievement>& f) {
  f.Field("achievementManager", &DebugStatusAchievement::achievementManager)
      .Field("textAchievementRockAmount", &DebugStatusAchievement::textAchievementRockAmount)
      .Field("textAchievementCarrotAmount", &DebugStatusAchievement::textAchievementCarrotAmount)
      .Field("textAchievementGrassAmount", &DebugStatusAchievement::textAchievementGrassAmount)
      .Field("textAchievementMeatAmount", &DebugStatusAchievement::textAchievementMeatAmount);
}

void fpsChecker::Start() {
  eng::QualitySettings::Of(world()).SetTargetFrameRate(100);
  // Starts with a full interval, so the first reading appears after one interval rather than on
  // the first frame.
  timeLeft = updateInterval;
}

void fpsChecker::Update() {
  if (eng::Input::Get().GetKeyDown(eng::keys::R)) {
    eng::SceneManager& scenes = eng::SceneManager::Get();
    scenes.LoadScene(scenes.activeSceneName());
  }
  const float dt = eng::Time::deltaTime();
  timeLeft -= dt;
  // A frame that took no time (a paused or first frame) has no rate.
  if (dt > 0) {
    // Multiplying by the time scale undoes slow motion: at scale 0.5, a scaled frame time of 0.01
    // s gives 50 FPS, not 100.
    accum += eng::Time::timeScale() / dt;
    frames += 1;
  }
  // Shows the mean of the per-frame rates, so one frame at 50 and one at 100 read as 75. With no
  // counted frame the old text stays, but the totals and the interval restart either way.
  if (timeLeft <= 0) {
    if (fpsTxt && frames > 0) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f FPS", std::round(accum / frames));
      fpsTxt->SetText(text);
    }
    accum = 0;
    frames = 0;
    timeLeft = updateInterval;
  }
}

// The running totals and the countdown are left out, as they are working state and not settings.
void fpsChecker::Reflect(eng::FieldList<fpsChecker>& f) {
  f.Field("updateInterval", &fpsChecker::updateInterval).Field("fpsTxt", &fpsChecker::fpsTxt);
}

// The flag flips before it is read, and Start calls this once. A component set up with isLasso
// false therefore begins with the lasso objects active.
void DebugSwitchSlingshotLasso::ToggleSwitch() {
  isLasso = !isLasso;
  if (isLasso)
    ActivateLasso();
  else
    ActivateSling();
}

// One group is switched off before the other is switched on, so an object in both lists ends up
// active. isLasso is not touched here; only ToggleSwitch keeps it in step.
void DebugSwitchSlingshotLasso::ActivateLasso() {
  for (auto& o : slingshotObj)
    if (o) o->SetActive(false);
  for (auto& o : lassoObj)
    if (o) o->SetActive(true);
}

void DebugSwitchSlingshotLasso::ActivateSling() {
  for (auto& o : lassoObj)
    if (o) o->SetActive(false);
  for (auto& o : slingshotObj)
    if (o) o->SetActive(true);
}

void DebugSwitchSlingshotLasso::Reflect(eng::FieldList<DebugSwitchSlingshotLasso>& f) {
  f.Field("slingshotObj", &DebugSwitchSlingshotLasso::slingshotObj)
      .Field("lassoObj", &DebugSwitchSlingshotLasso::lassoObj)
      .Field("isLasso", &DebugSwitchSlingshotLasso::isLasso)
      .Callable("ToggleSwitch", &DebugSwitchSlingshotLasso::ToggleSwitch);
}
