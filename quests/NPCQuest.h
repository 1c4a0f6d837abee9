#pragma once
// The quest marker of an NPC: shown while the quest it stands for can be
// worked on, and then the NPC is the compass target for that quest's kind.
#include <vector>

#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class NPCDialog;

class NPCQuest : public eng::Component {
 public:
  eng::Handle<eng::Component> questManager;
  eng::Handle<NPCDialog> npcDialog;
  bool autoCheckQuestOnStart = true;
  eng::Handle<eng::GameObject> questReadyNotificationObject;
  std::vector<eng::AssetRef<QuestDataSO>> quest;
  const QuestDataSO* activeQuest = nullptr;

  void CheckQuestReady();
  void InitializeQuest();
  void ReInitializeNewQuest(const QuestDataSO* newQuest);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldList<NPCQuest>& f);

 private:
  eng::Routine CheckLater();
};
