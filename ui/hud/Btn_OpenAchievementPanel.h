#pragma once
// The achievement button's dot: lit while a completed achievement waits
// for its claim.
#include "ui/hud/Btn_HighlightedNotification.h"

class AchievementManager;

class Btn_OpenAchievementPanel : public Btn_HighlightedNotification {
 public:
  eng::Handle<AchievementManager> achievementManager;  // taken on the first frame

  void Recheck();

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<Btn_OpenAchievementPanel>& f);

 private:
  eng::Subscription completedSub_ = 0, claimedSub_ = 0;
};
