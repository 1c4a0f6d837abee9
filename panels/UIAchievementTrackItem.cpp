/*
 * Shows one achievement as a card and handles its claim. Set keeps a pointer to a record the card
 * does not own, and ClaimReward later acts on that same record.
 */
#include "panels/UIAchievementTrackItem.h"

#include "core/data/AchievementDataSO.h"
#include "quests/AchievementClass.h"
#include "ui/UIVFXManager.h"

void UIAchievementTrackItem::Reflect(eng::FieldList<UIAchievementTrackItem>& f) {
  using C = UIAchievementTrackItem;
  f.Inherit<UITrackItem>().Callable("ClaimReward", &C::ClaimReward);
}

void UIAchievementTrackItem::Set(AchievementStatus* record) {
  achievementStatus = record;
  const AchievementDataSO* def = record ? record->achievementData.get() : nullptr;
  if (!def) return;
  Show(*record, def->achievementName(), def->GetAchievementIcon(), def->reward, " / ");
}

void UIAchievementTrackItem::ClaimReward() {
  AchievementStatus* record = achievementStatus;
  // A press on a card with no record, an unfinished achievement or one already claimed does
  // nothing.
  if (!record || !record->isCompleted || record->isClaimed) return;
  const AchievementDataSO* def = record->achievementData.get();
  RewardData reward = def ? def->reward : RewardData{};
  // Keep what the burst needs: the claim rebuilds the list, this card included.
  eng::Handle<eng::GameObject> from(btnClaim.get());
  // The rebuild may already have destroyed this card, so it is looked up again through a handle,
  // and Destroy runs only if that still resolves.
  eng::Handle<eng::GameObject> self(gameObject());
  AchievementClass::Claimed(record);
  if (!record->isClaimed) return;  // refused: the player was told why, the card stays
  if (def && reward.isCurrency())
    if (UIVFXManager* vfx = UIVFXManager::instance.get()) vfx->ShowVFXBurst(reward.currencyReward, from.get());
  if (eng::GameObject* me = self.get()) world().Destroy(me);
}
