#include "quests/AchievementClass.h"

AchievementHubTarget* AchievementClass::Target() {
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
void AchievementClass::OnPlayerLevelUp(int level) {
  if (AchievementHubTarget* t = Target()) t->OnPlayerLevelUp(level);
}
void AchievementClass::OnSlingshotLevelUp(int level) {
  if (AchievementHubTarget* t = Target()) t->OnSlingshotLevelUp(level);
}
void AchievementClass::OnLassoLevelUp(int level) {
  if (AchievementHubTarget* t = Target()) t->OnLassoLevelUp(level);
}
