#pragma once
// One card of the quest list: name, icon, reward and progress, and a claim
// button while the quest is completed and not claimed. Claiming removes
// the card.
#include "core/save/SavedRecords.h"
#include "panels/UITrackItem.h"

class UIQuestTrackItem : public UITrackItem {
 public:
  QuestStatus* quest = nullptr;  // the quest engine's record, valid while the list is shown

  void Set(QuestStatus* record);
  void ClaimReward();

  static void Reflect(eng::FieldList<UIQuestTrackItem>& f);
};
