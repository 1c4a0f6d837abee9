#pragma once
// One card of the quest list: name, icon, reward and progress, and a claim
// button while the quest is completed and not claimed. Claiming removes
// the card.
#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// What the quest and achievement cards share: the reward and progress part.
namespace TrackItemText {
// A reward of one shows no number.
std::string RewardAmount(int amount);
}  // namespace TrackItemText

class UIQuestTrackItem : public eng::Component {
 public:
  QuestStatus* quest = nullptr;  // the quest engine's record, valid while the list is shown
  eng::Handle<eng::Label> textQuestName;
  eng::Handle<eng::Image> imgQuestIcon;
  eng::Handle<eng::GameObject> questNotTakenYet;
  eng::Handle<eng::Label> textProgress;
  eng::Handle<eng::Label> textAmountReward;
  eng::Handle<eng::Image> imgIconReward;
  eng::Handle<eng::GameObject> btnClaim;

  void Set(QuestStatus* record);
  void ClaimReward();

  static void Reflect(eng::FieldList<UIQuestTrackItem>& f);
};
