#pragma once
// Small developer overlays and switches placed in scenes: rewards on a
// button, item-achievement counters, the frame-rate readout with a scene
// reload key, and a switch between the slingshot and lasso objects.
#include <vector>

#include "core/data/RewardData.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"

class AchievementManager;

class DebugGetReward : public eng::Component {
 public:
  RewardData rewardCurrency;
  RewardData rewardItem;
  RewardData rewardDino;
  RewardData rewardSkin;

  void GetDiamond();
  void GetItem();
  void GetDino();
  void GetSkin();
  static void Reflect(eng::FieldList<DebugGetReward>& f);
};

class DebugStatusAchievement : public eng::Component {
 public:
  eng::Handle<AchievementManager> achievementManager;
  eng::Handle<eng::Label> textAchievementRockAmount;
  eng::Handle<eng::Label> textAchievementCarrotAmount;
  eng::Handle<eng::Label> textAchievementGrassAmount;
  eng::Handle<eng::Label> textAchievementMeatAmount;

  // A counter the manager does not hold shows "-".
  void Set(int rock, int carrot, int grass, int meat);

  void Start() override;
  void FixedUpdate() override;
  static void Reflect(eng::FieldList<DebugStatusAchievement>& f);
};

class fpsChecker : public eng::Component {
 public:
  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeLeft = 0;
  eng::Handle<eng::Label> fpsTxt;

  void Start() override;
  void Update() override;
  static void Reflect(eng::FieldList<fpsChecker>& f);
};

class DebugSwitchSlingshotLasso : public eng::Component {
 public:
  std::vector<eng::Handle<eng::GameObject>> slingshotObj;
  std::vector<eng::Handle<eng::GameObject>> lassoObj;
  bool isLasso = false;

  void ToggleSwitch();
  void ActivateLasso();
  void ActivateSling();

  void Start() override { ToggleSwitch(); }
  static void Reflect(eng::FieldList<DebugSwitchSlingshotLasso>& f);
};

class DebugQuest : public eng::Component {
 public:
  static void Reflect(eng::FieldList<DebugQuest>&) {}
};
