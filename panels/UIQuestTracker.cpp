/*
 * Both showing the panel and pressing a tab end in GenerateMainStoryQuest, which serves all four
 * tabs: it destroys the old cards, asks the quest manager for the records of the chosen type,
 * sorts them and instantiates a card per record. The chosen tab stays in questTypeSelection, so
 * showing the panel again returns to the tab used last.
 */
#include "panels/UIQuestTracker.h"

#include <algorithm>

#include "quests/QuestManager.h"

void UIQuestTracker::Reflect(eng::FieldList<UIQuestTracker>& f) {
  using C = UIQuestTracker;
  f.Field("parentContent", &C::parentContent)
      .Field("cardTemplate", &C::cardTemplate)
      .Field("onPanelOpened", &C::onPanelOpened)
      .Callable("SelectStory", &C::SelectStory)
      .Callable("SelectSide", &C::SelectSide)
      .Callable("SelectDaily", &C::SelectDaily)
      .Callable("SelectSpecial", &C::SelectSpecial);
}

void UIQuestTracker::OnEnable() {
  if (!questManager) questManager = QuestManager::instance;
  GenerateMainStoryQuest(questTypeSelection);
  onPanelOpened.Invoke();
}

void UIQuestTracker::SelectCategory(int index) {
  // An index outside 0 to 3 keeps the current tab; the list is still rebuilt.
  if (index >= 0 && index <= 3) questTypeSelection = static_cast<QuestTypeSelection>(index);
  GenerateMainStoryQuest(questTypeSelection);
}

void UIQuestTracker::GenerateMainStoryQuest(QuestTypeSelection selection) {
  for (auto& card : questTrackingItem)
    if (UIQuestTrackItem* c = card.get()) world().Destroy(c->gameObject());
  questTrackingItem.clear();
  QuestManager* quests = questManager.get();
  if (!quests || cardTemplate.empty()) return;
  // Indexed by the numeric value of QuestTypeSelection, so the order must match that enum: DAILY
  // is 2 and picks DAILY_QUEST.
  static constexpr QUEST_TYPE kTypes[] = {QUEST_TYPE::STORY_MAIN_QUEST, QUEST_TYPE::SIDE_QUEST, QUEST_TYPE::DAILY_QUEST,
                                          QUEST_TYPE::SPECIAL_EVENT_QUEST};
  std::vector<QuestStatus*> records =
      quests->GetAllQuestInTypeThatReadyToTakeToNotClaimedYet(kTypes[static_cast<int>(selection)]);
  // Stable, so quests with equal completion keep the manager's order: open A, done B, open C, done
  // D becomes B, D, A, C.
  std::stable_sort(records.begin(), records.end(),
                   [](const QuestStatus* a, const QuestStatus* b) { return a->isCompleted && !b->isCompleted; });
  eng::Transform* parent = parentContent ? &parentContent->transform() : &transform();
  for (QuestStatus* record : records) {
    eng::GameObject* go = eng::Instantiate(cardTemplate, parent);
    UIQuestTrackItem* card = go ? go->GetComponentInChildren<UIQuestTrackItem>(true) : nullptr;
    if (!card) continue;
    card->Set(record);
    questTrackingItem.emplace_back(card);
  }
}
