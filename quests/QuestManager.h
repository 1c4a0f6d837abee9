#pragma once
// The state of every quest of the game: takes a quest once its
// prerequisites are completed, advances taken quests from gameplay facts,
// records claims, and restores and repairs that state after a load.
//
// The full list owns one record per quest; the active list points at the
// records of the full list, so completion, claims and progress can never
// drift apart between the two.
#include <memory>
#include <vector>

#include "core/save/SaveAreas.h"
#include "engine/runtime/Runtime.h"
#include "quests/QuestClass.h"

class InventoryManager;
class SceneHandlerManager;

class QuestManager : public eng::Component, public QuestSaveArea, public QuestHubTarget {
 public:
  static inline eng::Handle<QuestManager> instance;

  eng::Handle<SceneHandlerManager> sceneHandlerManager;
  eng::Handle<InventoryManager> inventoryManager;
  std::vector<std::unique_ptr<QuestStatus>> allQuest;
  std::vector<QuestStatus*> activeQuests;
  // Per quest type, the quest giver the compass points at.
  eng::Handle<eng::GameObject> transformActiveMainQuest;
  eng::Handle<eng::GameObject> transformActiveSideQuest;
  eng::Handle<eng::GameObject> transformActiveDailyQuest;
  eng::Handle<eng::GameObject> transformActiveSpecialQuest;

  // ---- lookups ------------------------------------------------------------------
  QuestStatus* GetQuestStatus(const QuestDataSO* questData) const;
  QuestStatus* GetActiveQuestStatus(const QuestDataSO* questData) const;
  std::vector<QuestStatus*> GetAllNotTakenQuest() const;
  // The taken, uncompleted quests of the full list, in its order.
  std::vector<QuestStatus*> GetAllActiveQuest() const;
  std::vector<QuestStatus*> GetAllQuestInType(QUEST_TYPE type) const;
  std::vector<QuestStatus*> GetAllQuestInTypeThatReadyToTakeToNotClaimedYet(QUEST_TYPE type) const;
  bool IsAnyCompletedQuestNotClaimedYet() const;
  bool IsAbleToAddQuest(const QuestDataSO* questData) const;

  // ---- taking -----------------------------------------------------------------
  void AutoTakeQuest(const QuestDataSO* questData, bool& isQuestTaken);
  void AddQuestTaken(QuestStatus* status);

  // ---- facts --------------------------------------------------------------------
  void OnDinoKilled(const DinoDataSO* dinoData) override;
  void OnDinoCaptured(const DinoDataSO* dinoData) override;
  void OnDialogStart(const NPCDataSO* npc) override;
  void OnDialogFinished(const NPCDataSO* npc) override;
  void OnSceneChanged(const ScenePortalSO* destination);
  void OnAnyItemChanged();
  void ManualSetCompleteQuest(const QuestDataSO* questData) override;
  void ProgressQuest(const QuestDataSO* questData, int amountProgress);

  void ClaimCompletedQuestReward(const QuestDataSO* questData);

  void SetTransformQuest(eng::GameObject* source, QUEST_TYPE typeQuest);
  void UpdateQuestTrack();

  bool IsQuestCompleted(const QuestDataSO* questData) const override;
  bool IsQuestActive(const QuestDataSO* questData) const override;

  // ---- save area ----------------------------------------------------------------
  QuestValues GetQuestsToSave() const override;
  std::optional<QuestViews> QuestsInPlace() const override {
    return QuestViews{eng::RecordsView<QuestStatus>(allQuest), eng::RecordsView<QuestStatus>(activeQuests)};
  }
  void Load(std::vector<QuestStatus> allQuest, std::vector<QuestStatus> allActiveQuest) override;
  void RunRepairPasses();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<QuestManager>& f);

 private:
  QuestStatus* FindRecord(const std::string& questID) const;
  void TakeEveryReadyQuest();
  void OnQuestCompleted(const QuestDataSO* quest);
  eng::Routine RecheckItemsSoon();
  eng::Routine RepairAfterLoad();
  bool subscribed_ = false;
};

// The quest engine's automatic save of the quest area, and the immediate one.
void SaveQuestArea();
void WriteQuestAreaNow();
