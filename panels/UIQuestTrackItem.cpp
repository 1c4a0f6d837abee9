#include "panels/UIQuestTrackItem.h"

#include "core/data/QuestDataSO.h"
#include "economy/RewardClass.h"
#include "quests/QuestClass.h"
#include "ui/UIVFXManager.h"

std::string TrackItemText::RewardAmount(int amount) { return amount == 1 ? std::string() : std::to_string(amount); }

void UIQuestTrackItem::Reflect(eng::FieldList<UIQuestTrackItem>& f) {
  using C = UIQuestTrackItem;
  f.Field("textQuestName", &C::textQuestName)
      .Field("imgQuestIcon", &C::imgQuestIcon)
      .Field("questNotTakenYet", &C::questNotTakenYet)
      .Field("textProgress", &C::textProgress)
      .Field("textAmountReward", &C::textAmountReward)
      .Field("imgIconReward", &C::imgIconReward)
      .Field("btnClaim", &C::btnClaim)
      .Callable("ClaimReward", &C::ClaimReward);
}

void UIQuestTrackItem::Set(QuestStatus* record) {
  quest = record;
  const QuestDataSO* def = record ? record->questData.get() : nullptr;
  if (!def) return;
  if (eng::Label* l = textQuestName.get()) l->SetText(def->GetQuestName());
  if (eng::Image* i = imgQuestIcon.get()) i->sprite = def->GetQuestIcon();
  if (eng::Image* i = imgIconReward.get()) i->sprite = RewardClass::GetRewardIcon(def->questReward);
  if (eng::Label* l = textAmountReward.get())
    l->SetText(TrackItemText::RewardAmount(RewardClass::GetRewardAmount(def->questReward)));
  if (eng::GameObject* o = questNotTakenYet.get()) o->SetActive(!record->isActive);
  if (eng::Label* l = textProgress.get()) {
    l->gameObject()->SetActive(record->isActive);
    l->SetText(record->targetProgress == 0
                   ? std::string()
                   : std::to_string(record->currentProgress) + "/" + std::to_string(record->targetProgress));
  }
  if (eng::GameObject* b = btnClaim.get()) b->SetActive(record->isCompleted && !record->isClaimed);
}

void UIQuestTrackItem::ClaimReward() {
  if (!quest || !quest->isCompleted || quest->isClaimed) return;
  const QuestDataSO* def = quest->questData.get();
  if (!def) return;
  RewardData reward = def->questReward;
  QuestClass::ClaimQuestReward(def);
  if (!quest->isClaimed) return;  // refused: the player was told why, the card stays
  if (reward.isCurrency())
    if (UIVFXManager* vfx = UIVFXManager::instance.get()) vfx->ShowVFXBurst(reward.currencyReward, btnClaim.get());
  world().Destroy(gameObject());
}
