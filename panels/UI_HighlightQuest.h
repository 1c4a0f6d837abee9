#pragma once
// A marker shown while one quest is completed and another is not yet (a
// pointer to the next step of the story).
#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"
#include "quests/QuestClass.h"

class UI_HighlightQuest : public eng::Component {
 public:
  eng::AssetRef<QuestDataSO> checkQuestFinished;
  eng::AssetRef<QuestDataSO> checkQuestNotFinished;
  eng::Handle<eng::GameObject> objHighlight;

  void Check() {
    eng::GameObject* marker = objHighlight.get();
    if (!marker) return;
    bool done = checkQuestFinished && QuestClass::IsQuestAlreadyCompleted(checkQuestFinished.get());
    bool next = checkQuestNotFinished && QuestClass::IsQuestAlreadyCompleted(checkQuestNotFinished.get());
    marker->SetActive(done && !next);
  }
  void OnEnable() override { Check(); }
  static void Reflect(eng::FieldList<UI_HighlightQuest>& f) {
    f.Field("checkQuestFinished", &UI_HighlightQuest::checkQuestFinished)
        .Field("checkQuestNotFinished", &UI_HighlightQuest::checkQuestNotFinished)
        .Field("objHighlight", &UI_HighlightQuest::objHighlight);
  }
};
