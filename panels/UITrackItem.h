#pragma once
// What the quest and achievement cards share: the card's widgets, and how a
// record's name, icon, reward and progress fill them.
#include <string>

#include "core/data/RewardData.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace TrackItemText {
// A reward of one shows no number.
std::string RewardAmount(int amount);
}  // namespace TrackItemText

class UITrackItem : public eng::Component {
 public:
  eng::Handle<eng::Label> textQuestName;
  eng::Handle<eng::Image> imgQuestIcon;
  eng::Handle<eng::GameObject> questNotTakenYet;
  eng::Handle<eng::Label> textProgress;
  eng::Handle<eng::Label> textAmountReward;
  eng::Handle<eng::Image> imgIconReward;
  eng::Handle<eng::GameObject> btnClaim;

  static void Reflect(eng::FieldList<UITrackItem>& f);

 protected:
  // Fills the card from a quest's or an achievement's record; the progress
  // reads "current<separator>target", and nothing when there is no target.
  template <class Record>
  void Show(const Record& record, const std::string& name, const std::string& icon, const RewardData& reward,
            const char* separator) {
    Fill(name, icon, reward, record.isActive,
         record.targetProgress == 0
             ? std::string()
             : std::to_string(record.currentProgress) + separator + std::to_string(record.targetProgress),
         record.isCompleted && !record.isClaimed);
  }

 private:
  void Fill(const std::string& name, const std::string& icon, const RewardData& reward, bool isActive,
            const std::string& progress, bool claimable);
};
