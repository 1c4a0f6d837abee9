#pragma once
// The static front of the quest engine: gameplay reports quest facts and
// asks quest states here, and the hub's events announce what happened to a
// quest. Each operation forwards to the quest engine found in the current
// world; with none, facts go nowhere and every query answers false.
#include <vector>

#include "core/data/DinoDataSO.h"
#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

// What the hub needs of the quest engine; the quest manager implements it.
class QuestHubTarget {
 public:
  virtual ~QuestHubTarget() = default;
  virtual void OnDinoKilled(const DinoDataSO* dinoData) = 0;
  virtual void OnDinoCaptured(const DinoDataSO* dinoData) = 0;
  virtual void ManualSetCompleteQuest(const QuestDataSO* questData) = 0;
  // The state of the quest's record; false for a quest the engine does not hold.
  virtual bool IsQuestCompleted(const QuestDataSO* questData) const = 0;
  virtual bool IsQuestActive(const QuestDataSO* questData) const = 0;
};

class QuestClass {
 public:
  static inline eng::Event<const QuestDataSO*> OnQuestTaken;
  static inline eng::Event<const QuestDataSO*> OnQuestProgressingOnStartDialog;
  static inline eng::Event<const QuestDataSO*> OnQuestCompleted;
  static inline eng::Event<const QuestDataSO*> OnQuestClaimed;

  static void AnyDinoKilled(const DinoDataSO* dinoData);
  static void AnyDinoCaptured(const DinoDataSO* dinoData);
  static void ManualCompleteQuest(const QuestDataSO* questData);

  // False for a null definition or one the engine does not hold.
  static bool IsQuestAlreadyCompleted(const QuestDataSO* questData);
  // True for an empty list; else true only when every quest is completed.
  static bool IsQuestAlreadyCompleted(const std::vector<eng::AssetRef<QuestDataSO>>& quests);
  static bool IsQuestActive(const QuestDataSO* questData);

 private:
  static QuestHubTarget* Target();
};
