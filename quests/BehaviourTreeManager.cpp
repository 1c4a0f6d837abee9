/*
 * Ties one refresh to three static quest events and to the level-up event, and each of them ticks
 * the tree once. Every subscription names this object as its owner, and OnDestroy removes them by
 * that owner, since the static events outlive the component and would otherwise call into a
 * destroyed one.
 */
#include "quests/BehaviourTreeManager.h"

#include "player/PlayerProgressionManager.h"
#include "quests/QuestClass.h"

void BehaviourTreeManager::Awake() {
  if (!behaviourTree) behaviourTree = GetComponent<eng::BehaviourTreeOwner>();
}

void BehaviourTreeManager::Start() {
  QuestClass::OnQuestProgressingOnStartDialog.Subscribe([this](const QuestDataSO*) { Refresh(); }, this);
  QuestClass::OnQuestTaken.Subscribe([this](const QuestDataSO*) { Refresh(); }, this);
  QuestClass::OnQuestCompleted.Subscribe([this](const QuestDataSO*) { Refresh(); }, this);
  if (PlayerProgressionManager* p = PlayerProgressionManager::instance.get()) {
    playerProgressionManager = p;
    levelUp_ = p->OnLevelUp.Subscribe([this] { Refresh(); }, this);
  }
}

void BehaviourTreeManager::OnDestroy() {
  QuestClass::OnQuestProgressingOnStartDialog.UnsubscribeOwner(this);
  QuestClass::OnQuestTaken.UnsubscribeOwner(this);
  QuestClass::OnQuestCompleted.UnsubscribeOwner(this);
  // The handle is typed as a plain component, so the cast recovers the type that has OnLevelUp; a
  // manager already gone gives null.
  if (auto* p = dynamic_cast<PlayerProgressionManager*>(playerProgressionManager.get()))
    p->OnLevelUp.UnsubscribeOwner(this);
}

void BehaviourTreeManager::Refresh() {
  if (eng::BehaviourTreeOwner* bt = behaviourTree.get()) bt->Tick();
}
