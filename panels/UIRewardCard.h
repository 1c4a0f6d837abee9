/*
 * Writes a prize's name, icon and amount into whichever of its three widgets are assigned,
 * skipping the others.
 */
#pragma once
// One prize as a card: name, icon and "x" with the amount (always shown,
// also for 1 and 0).
#include <string>

#include "core/settings/LoadLocalize.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class UIRewardCard : public eng::Component {
 public:
  eng::Handle<eng::Label> textRewardName;
  eng::Handle<eng::Image> imgRewardIcon;
  eng::Handle<eng::Label> textAmount;

  void Set(const std::string& rewardName, const std::string& rewardIcon, int amount) {
    // Only the name is localized here, so callers hand over the authored text, not a translated
    // one.
    if (eng::Label* l = textRewardName.get()) l->SetText(LoadLocalize::Authored(rewardName));
    if (eng::Image* i = imgRewardIcon.get()) i->sprite = rewardIcon;
    // An amount of 5 reads "x5"; the number is neither clamped nor shortened.
    if (eng::Label* l = textAmount.get()) l->SetText("x" + std::to_string(amount));
  }

  static void Reflect(eng::FieldList<UIRewardCard>& f) {
    f.Field("textRewardName", &UIRewardCard::textRewardName)
        .Field("imgRewardIcon", &UIRewardCard::imgRewardIcon)
        .Field("textAmount", &UIRewardCard::textAmount);
  }
};
