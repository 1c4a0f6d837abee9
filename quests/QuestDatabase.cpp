/*
 * Fills the quest manager's record list from authored quest lists. InitializeQuestDatabase empties
 * both manager lists and adds everything but the daily quests, so a daily method has to run after
 * it.
 */
#include "quests/QuestDatabase.h"

#include <utility>

#include "quests/QuestManager.h"

void QuestDatabase::Reflect(eng::FieldList<QuestDatabase>& f) {
  f.Field("questManager", &QuestDatabase::questManager)
      .Field("storyQuest", &QuestDatabase::storyQuest)
      .Field("sideQuest", &QuestDatabase::sideQuest)
      .Field("dailyQuest", &QuestDatabase::dailyQuest)
      .Field("specialEventQuest", &QuestDatabase::specialEventQuest);
}

void QuestDatabase::Append(const QuestDataSO* data, QUEST_TYPE type) {
  QuestManager* m = questManager.get();
  if (!m || !data) return;
  // The builder files each quest under the kind of the list it sits in.
  const_cast<QuestDataSO*>(data)->questType = type;
  // Each record has its own heap allocation, so pointers held in activeQuests stay valid while
  // allQuest grows.
  auto status = std::make_unique<QuestStatus>();
  status->SetInitialize(data);
  m->allQuest.push_back(std::move(status));
}

void QuestDatabase::InitializeQuestDatabase() {
  QuestManager* m = questManager.get();
  if (!m) return;
  // The active list holds plain pointers into allQuest, so it is emptied before the records are
  // destroyed.
  m->activeQuests.clear();
  m->allQuest.clear();
  for (const auto& q : storyQuest) Append(q.get(), QUEST_TYPE::STORY_MAIN_QUEST);
  for (const auto& q : sideQuest) Append(q.get(), QUEST_TYPE::SIDE_QUEST);
  for (const auto& q : specialEventQuest) Append(q.get(), QUEST_TYPE::SPECIAL_EVENT_QUEST);
}

void QuestDatabase::SetDailyQuest(int amount) {
  // Shuffles the member list in place, from the last slot down, so the authored order is lost.
  for (int i = static_cast<int>(dailyQuest.size()) - 1; i >= 1; --i) {
    int j = eng::Random::Range(0, i + 1);
    std::swap(dailyQuest[i], dailyQuest[j]);
  }
  // Asking for 5 from a list of 3 adds 3; zero or less adds none.
  int n = std::min<int>(amount, static_cast<int>(dailyQuest.size()));
  for (int i = 0; i < n; ++i) Append(dailyQuest[i].get(), QUEST_TYPE::DAILY_QUEST);
}

void QuestDatabase::AddEveryDailyQuest() {
  for (const auto& q : dailyQuest) Append(q.get(), QUEST_TYPE::DAILY_QUEST);
}
