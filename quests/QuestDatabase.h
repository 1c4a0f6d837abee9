#pragma once
// Builds the quest manager's full list from the authored quests, one record
// per quest, grouped by kind.
#include <vector>

#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class QuestManager;

class QuestDatabase : public eng::Component {
 public:
  eng::Handle<QuestManager> questManager;
  std::vector<eng::AssetRef<QuestDataSO>> storyQuest;
  std::vector<eng::AssetRef<QuestDataSO>> sideQuest;
  std::vector<eng::AssetRef<QuestDataSO>> dailyQuest;
  std::vector<eng::AssetRef<QuestDataSO>> specialEventQuest;

  // Empties the full list, then adds the story, side and special-event
  // quests in that order, each marked with its kind.
  void InitializeQuestDatabase();
  // Adds `amount` daily quests drawn from a shuffle of the daily list.
  void SetDailyQuest(int amount);
  // Adds every daily quest in authored order: the shipped game keeps a
  // fixed daily set, so saved daily progress always finds its quest.
  void AddEveryDailyQuest();

  static void Reflect(eng::FieldList<QuestDatabase>& f);

 private:
  void Append(const QuestDataSO* data, QUEST_TYPE type);
};
