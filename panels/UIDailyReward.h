#pragma once
// The daily-reward panel: one card per day of the scene's list, past days
// marked missed, today's card taking a click that marks it taken. The
// panel grants nothing; the cards live while it is shown.
#include <vector>

#include "economy/DailyRewardManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIDailyRewardCard : public eng::Component {
 public:
  eng::Handle<eng::Label> _nameRewardText;
  eng::Handle<eng::Image> _rewardIcon;
  eng::Handle<eng::GameObject> _takenIcon, _missedIcon;
  RewardStatus* _currentRewardStatus = nullptr;  // the scene list's entry
  eng::Event<UIDailyRewardCard*> OnCardClicked;

  RewardStatus* GetRewardStatus() const { return _currentRewardStatus; }
  void SetRewardStat(RewardStatus* rewardStatus);
  void SetRewardIdentity(const DailyRewardDataSO* data);
  void ClickCard() { OnCardClicked.Invoke(this); }

  static void Reflect(eng::FieldList<UIDailyRewardCard>& f);
};

class UIDailyReward : public eng::Component {
 public:
  eng::TemplateRef cardTemplate;
  eng::Handle<eng::GameObject> _rewardCardParent;
  std::vector<eng::Handle<UIDailyRewardCard>> _rewardCards;
  eng::Handle<DailyRewardManager> _dailyRewardManager;

  void InitializeReward();
  void ResetDailyReward();
  void OnRewardCardSelected(UIDailyRewardCard* cardSelected);

  void OnEnable() override { InitializeReward(); }
  void OnDisable() override { ResetDailyReward(); }
  static void Reflect(eng::FieldList<UIDailyReward>& f);
};
