/*
 * Fills one quest or achievement card from values the Show template has already worked out. Show
 * turns a record into plain strings and flags, and Fill copies these to the widgets, so the code
 * here needs no record type. Each widget handle is optional, and an unbound one is skipped.
 */
#include "panels/UITrackItem.h"

#include "economy/RewardClass.h"

std::string TrackItemText::RewardAmount(int amount) { return amount == 1 ? std::string() : std::to_string(amount); }

void UITrackItem::Reflect(eng::FieldList<UITrackItem>& f) {
  using C = UITrackItem;
  f.Field("textQuestName", &C::textQuestName)
      .Field("imgQuestIcon", &C::imgQuestIcon)
      .Field("questNotTakenYet", &C::questNotTakenYet)
      .Field("textProgress", &C::textProgress)
      .Field("textAmountReward", &C::textAmountReward)
      .Field("imgIconReward", &C::imgIconReward)
      .Field("btnClaim", &C::btnClaim);
}

void UITrackItem::Fill(const std::string& name, const std::string& icon, const RewardData& reward, bool isActive,
                       const std::string& progress, bool claimable) {
  if (eng::Label* l = textQuestName.get()) l->SetText(name);
  if (eng::Image* i = imgQuestIcon.get()) i->sprite = icon;
  if (eng::Image* i = imgIconReward.get()) i->sprite = RewardClass::GetRewardIcon(reward);
  if (eng::Label* l = textAmountReward.get())
    l->SetText(TrackItemText::RewardAmount(RewardClass::GetRewardAmount(reward)));
  // The not-taken mark and the progress text are opposites: exactly one of them is shown,
  // depending on isActive.
  if (eng::GameObject* o = questNotTakenYet.get()) o->SetActive(!isActive);
  if (eng::Label* l = textProgress.get()) {
    l->gameObject()->SetActive(isActive);
    l->SetText(progress);
  }
  // Claimable means completed and not yet claimed, so the button goes away on the next fill after
  // a claim.
  if (eng::GameObject* b = btnClaim.get()) b->SetActive(claimable);
}
