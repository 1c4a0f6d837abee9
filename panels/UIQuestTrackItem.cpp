/*
 * Fills a quest card from the quest's live record and, on a claim, pays out through QuestClass,
 * plays a burst for currency and removes the card.
 */
#include "panels/UIQuestTrackItem.h"

#include "core/data/QuestDataSO.h"
#include "quests/QuestClass.h"
#include "ui/UIVFXManager.h"

void UIQuestTrackItem::Reflect(eng::FieldList<UIQuestTrackItem>& f) {
  using C = UIQuestTrackItem;
  f.Inherit<UITrackItem>().Callable("ClaimReward", &C::ClaimReward);
}

void UIQuestTrackItem::Set(QuestStatus* record) {
  quest = record;
  const QuestDataSO* def = record ? record->questData.get() : nullptr;
  if (!def) return;
  Show(*record, def->GetQuestName(), def->GetQuestIcon(), def->questReward, "/");
}

void UIQuestTrackItem::ClaimReward() {
  if (!quest || !quest->isCompleted || quest->isClaimed) return;
  const QuestDataSO* def = quest->questData.get();
  if (!def) return;
  // Copied ahead of the claim, so the burst shows the reward as it stood before.
  RewardData reward = def->questReward;
  QuestClass::ClaimQuestReward(def);
  // The shared record, not a return value, tells whether the claim went through.
  if (!quest->isClaimed) return;  // refused: the player was told why, the card stays
  if (reward.isCurrency())
    if (UIVFXManager* vfx = UIVFXManager::instance.get()) vfx->ShowVFXBurst(reward.currencyReward, btnClaim.get());
  world().Destroy(gameObject());
}
