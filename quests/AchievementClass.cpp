/*
 * Relays gameplay facts to the achievement engine and finishes achievement records. Reports look
 * the engine up afresh through Target and are dropped, not queued, when none exists. Achieved and
 * Claimed deal with the record first and raise their event last, so listeners run after the
 * change.
 */
#include "quests/AchievementClass.h"

#include "core/save/ClaimSave.h"
#include "economy/RewardClass.h"
#include "quests/AchievementManager.h"

// Prefers the manager, otherwise takes a target found in the current world. Null when there is no
// world or it holds no target.
AchievementHubTarget* AchievementClass::Target() {
  if (AchievementManager* m = AchievementManager::instance.get()) return m;
  eng::World* world = eng::World::TryCurrent();
  return world ? world->FindObjectOfType<AchievementHubTarget>(true) : nullptr;
}

void AchievementClass::OnCurrencyEarn(Cost cost) {
  if (AchievementHubTarget* t = Target()) t->OnCurrencyEarn(cost);
}
void AchievementClass::OnItemCollected(const ItemData* item, int amount) {
  if (AchievementHubTarget* t = Target()) t->OnItemCollected(item, amount);
}
void AchievementClass::OnDinoKilled(const DinoDataSO* dinoData) {
  if (AchievementHubTarget* t = Target()) t->OnDinoKilled(dinoData);
}
void AchievementClass::OnDinoCaptrued(const DinoDataSO* dinoData) {
  if (AchievementHubTarget* t = Target()) t->OnDinoCaptrued(dinoData);
}
void AchievementClass::OnDinoBuy(const DinoDataSO* dinoData) {
  if (AchievementHubTarget* t = Target()) t->OnDinoBuy(dinoData);
}
void AchievementClass::OnDinoButch(const DinoDataSO* dinoData) {
  if (AchievementHubTarget* t = Target()) t->OnDinoButch(dinoData);
}
void AchievementClass::OnPlayerLevelUp(int level) {
  if (AchievementHubTarget* t = Target()) t->OnPlayerLevelUp(level);
}
void AchievementClass::OnSlingshotLevelUp(int level) {
  if (AchievementHubTarget* t = Target()) t->OnSlingshotLevelUp(level);
}
void AchievementClass::OnLassoLevelUp(int level) {
  if (AchievementHubTarget* t = Target()) t->OnLassoLevelUp(level);
}

// The empty list is settled before the manager is looked up, so it passes even without one.
// Otherwise the first achievement with no record or an uncompleted one decides: two completed out
// of three gives false.
bool AchievementClass::IsAchievementAlreadyAchieved(const std::vector<eng::AssetRef<AchievementDataSO>>& achievements) {
  if (achievements.empty()) return true;
  AchievementManager* m = AchievementManager::instance.get();
  if (!m) return false;
  for (const auto& a : achievements) {
    AchievementStatus* s = m->GetAchievementStatus(a.get());
    if (!s || !s->isCompleted) return false;
  }
  return true;
}

void AchievementClass::Achieved(AchievementStatus* status) {
  if (!status) return;
  status->Complete();
  OnAchievementCompleted.Invoke(status);
}

void AchievementClass::Claimed(AchievementStatus* status) {
  if (!status) return;
  // A prize that cannot be handed over leaves the achievement unclaimed.
  if (status->achievementData)
    if (Refusal refusal = RewardClass::WhyUndeliverable(status->achievementData->reward))
      return deliverability::Tell(refusal, deliverability::Context::Claim);
  // Declared after the refusal check, so a refused claim never creates one. It lives until the
  // function returns and so spans the claim, the reward and the event handlers.
  ClaimSave claim;  // the claimed achievement and its reward, together
  if (AchievementManager* m = AchievementManager::instance.get()) m->ClaimAchievement(status);
  // A record without data is still claimed and announced, but grants nothing.
  if (status->achievementData) RewardClass::GetReward(status->achievementData->reward);
  OnAchievementClaimed.Invoke(status);
}
