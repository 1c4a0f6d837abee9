/*
 * Builds the achievement list as one card per record and rebuilds it from nothing on each claim.
 * OnEnable finds the manager, draws the list and then subscribes to the claim event, and OnDisable
 * ends the subscription, so a hidden list does no work and is redrawn when next shown.
 */
#include "panels/UIAchievement.h"

#include <algorithm>

#include "quests/AchievementClass.h"
#include "quests/AchievementManager.h"

void UIAchievement::Reflect(eng::FieldList<UIAchievement>& f) {
  f.Field("parentContent", &UIAchievement::parentContent).Field("cardTemplate", &UIAchievement::cardTemplate);
}

void UIAchievement::OnEnable() {
  if (!achievementManager) achievementManager = AchievementManager::instance;
  Generate();
  AchievementClass::OnAchievementClaimed.Subscribe([this](AchievementStatus*) { Generate(); }, this);
}

void UIAchievement::OnDisable() { AchievementClass::OnAchievementClaimed.UnsubscribeOwner(this); }

void UIAchievement::Generate() {
  // Old cards go first, so a missing manager or template leaves an empty list rather than outdated
  // cards.
  for (auto& card : achievementTrackItems)
    if (UIAchievementTrackItem* c = card.get()) world().Destroy(c->gameObject());
  achievementTrackItems.clear();
  AchievementManager* manager = achievementManager.get();
  if (!manager || cardTemplate.empty()) return;
  // The manager's own list is put in this order (it stays so).
  std::vector<AchievementStatus*>& records = manager->activeAchievementStatus;
  std::stable_sort(records.begin(), records.end(), [](const AchievementStatus* a, const AchievementStatus* b) {
    return a->isCompleted && !b->isCompleted;
  });
  eng::Transform* parent = parentContent ? &parentContent->transform() : &transform();
  for (AchievementStatus* record : records) {
    if (!record) continue;
    eng::GameObject* go = eng::Instantiate(cardTemplate, parent);
    UIAchievementTrackItem* card = go ? go->GetComponentInChildren<UIAchievementTrackItem>(true) : nullptr;
    if (!card) continue;
    // The card keeps a pointer to the manager's record, not a copy.
    card->Set(record);
    achievementTrackItems.emplace_back(card);
  }
}
