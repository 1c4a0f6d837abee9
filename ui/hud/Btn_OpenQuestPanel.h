#pragma once
// The quest button's dot: lit while a completed quest waits for its claim.
// The first look waits a few seconds, until the saved quests are in place.
#include "engine/runtime/Runtime.h"
#include "ui/hud/Btn_HighlightedNotification.h"

class QuestDataSO;
class QuestManager;

class Btn_OpenQuestPanel : public Btn_HighlightedNotification {
 public:
  static constexpr float kFirstCheckSeconds = 3.0f;

  eng::Handle<QuestManager> questManager;  // taken on the first frame

  // Bound to the quest panel, which rechecks whenever it is opened.
  void CheckHighlightFromOpenPanel() { Recheck(); }
  void Recheck();

  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<Btn_OpenQuestPanel>& f);

 private:
  eng::Routine FirstCheck();
  eng::Subscription completedSub_ = 0, claimedSub_ = 0;
};
