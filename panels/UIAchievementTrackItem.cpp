#include "panels/UIAchievementTrackItem.h"

#include "core/data/AchievementDataSO.h"
#include "economy/RewardClass.h"
#include "panels/UIQuestTrackItem.h"
#include "quests/AchievementClass.h"
#include "ui/UIVFXManager.h"

void UIAchievementTrackItem::Reflect(eng::FieldList<UIAchievementTrackItem>& f) {
  using C = UIAchievementTrackItem;
  f.Field("textQuestName", &C::textQuestName)
      .Field("imgQuestIcon", &C::imgQuestIcon)
      .Field("questNotTakenYet", &C::questNotTakenYet)
      .Field("textProgress", &C::textProgress)
      .Field("textAmountReward", &C::textAmountReward)
      .Field("imgIconReward", &C::imgIconReward)
      .Field("btnClaim", &C::btnClaim)
      .Callable("ClaimReward", &C::ClaimReward);
}

void UIAchievementTrackItem::Set(AchievementStatus* record) {
  achievementStatus = record;
  const AchievementDataSO* def = record ? record->achievementData.get() : nullptr;
  if (!def) return;
  if (eng::Label* l = textQuestName.get()) l->SetText(def->achievementName());
  if (eng::Image* i = imgQuestIcon.get()) i->sprite = def->GetAchievementIcon();
  if (eng::Image* i = imgIconReward.get()) i->sprite = RewardClass::GetRewardIcon(def->reward);
  if (eng::Label* l = textAmountReward.get())
    l->SetText(TrackItemText::RewardAmount(RewardClass::GetRewardAmount(def->reward)));
  if (eng::GameObject* o = questNotTakenYet.get()) o->SetActive(!record->isActive);
  if (eng::Label* l = textProgress.get()) {
    l->gameObject()->SetActive(record->isActive);
    l->SetText(record->targetProgress == 0
                   ? std::string()
                   : std::to_string(record->currentProgress) + " / " + std::to_string(record->targetProgress));
  }
  if (eng::GameObject* b = btnClaim.get()) b->SetActive(record->isCompleted && !record->isClaimed);
}

void UIAchievementTrackItem::ClaimReward() {
  AchievementStatus* record = achievementStatus;
  if (!record || !record->isCompleted || record->isClaimed) return;
  const AchievementDataSO* def = record->achievementData.get();
  RewardData reward = def ? def->reward : RewardData{};
  // Keep what the burst needs: the claim rebuilds the list, this card included.
  eng::Handle<eng::GameObject> from(btnClaim.get());
  eng::Handle<eng::GameObject> self(gameObject());
  AchievementClass::Claimed(record);
  if (!record->isClaimed) return;  // refused: the player was told why, the card stays
  if (def && reward.isCurrency())
    if (UIVFXManager* vfx = UIVFXManager::instance.get()) vfx->ShowVFXBurst(reward.currencyReward, from.get());
  if (eng::GameObject* me = self.get()) world().Destroy(me);
}
