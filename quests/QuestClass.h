#pragma once
// The static front of the quest engine: gameplay reports quest facts and
// asks quest states here, and the hub's events announce what happened to a
// quest. Facts and queries go to the quest manager (or, where a test stands
// one in, to whatever engine the world holds); with none, facts go nowhere
// and every query answers false or empty.
#include <string>
#include <vector>

#include "core/data/DinoDataSO.h"
#include "core/data/NPCDataSO.h"
#include "core/data/QuestDataSO.h"
#include "core/save/SavedRecords.h"
#include "engine/runtime/Runtime.h"

// What the hub needs of the quest engine; the quest manager implements it.
class QuestHubTarget {
 public:
  virtual ~QuestHubTarget() = default;
  virtual void OnDinoKilled(const DinoDataSO* dinoData) = 0;
  virtual void OnDinoCaptured(const DinoDataSO* dinoData) = 0;
  virtual void ManualSetCompleteQuest(const QuestDataSO* questData) = 0;
  virtual void OnDialogStart(const NPCDataSO* /*npc*/) {}
  virtual void OnDialogFinished(const NPCDataSO* /*npc*/) {}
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

  // ---- facts ------------------------------------------------------------------
  static void AnyDinoKilled(const DinoDataSO* dinoData);
  static void AnyDinoCaptured(const DinoDataSO* dinoData);
  static void AnyDialogStart(const NPCDataSO* npc);
  static void AnyDialogFinished(const NPCDataSO* npc);
  static void ManualCompleteQuest(const QuestDataSO* questData);

  // ---- taking, completing, claiming -------------------------------------------
  // Takes the quest when its prerequisites are completed and announces it.
  static void AutoTakeQuest(const QuestDataSO* data);
  static void ProgressingOnStartDialogQuest(QuestStatus* questStatus);
  // Completes the record and its twins, announces it, then closes the
  // quest's panel in the current scene.
  static void CompleteQuest(QuestStatus* questStatus);
  // The claim is recorded (and written) first, then the reward is granted,
  // so a quit in between can never let the reward be claimed twice.
  static void ClaimQuestReward(const QuestDataSO* questData);

  // ---- queries ----------------------------------------------------------------
  // False for a null definition or one the engine does not hold.
  static bool IsQuestAlreadyCompleted(const QuestDataSO* questData);
  // True for an empty list; else true only when every quest is completed.
  static bool IsQuestAlreadyCompleted(const std::vector<eng::AssetRef<QuestDataSO>>& quests);
  static bool IsQuestActive(const QuestDataSO* questData);
  static bool IsQuestReadyToProgress(const QuestDataSO* questData);
  static bool IsQuestProgressionStartDialog(const QuestDataSO* questData);
  // The full list's record, whatever its state.
  static QuestStatus* GetQuestActiveStatus(const QuestDataSO* questData);
  // The active list's record.
  static QuestStatus* GetActiveQuestStatus(const QuestDataSO* questData);
  static std::string GetQuestName(const QuestDataSO* questData);

 private:
  static QuestHubTarget* Target();
};
