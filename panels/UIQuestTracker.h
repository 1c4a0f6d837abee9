#pragma once
// The quest list: one tab per quest type, each listing the taken quests not
// yet claimed, completed ones first. Rebuilt when shown and on a tab change.
#include <vector>

#include "engine/runtime/Runtime.h"
#include "panels/UIQuestTrackItem.h"

class QuestManager;

enum class QuestTypeSelection { STORY_MAIN = 0, SIDE = 1, DAILY = 2, SPECIAL = 3 };

class UIQuestTracker : public eng::Component {
 public:
  QuestTypeSelection questTypeSelection = QuestTypeSelection::STORY_MAIN;
  eng::Handle<QuestManager> questManager;
  eng::Handle<eng::GameObject> parentContent;
  eng::TemplateRef cardTemplate;
  std::vector<eng::Handle<UIQuestTrackItem>> questTrackingItem;
  // Raised each time the panel is shown (the HUD's quest button rechecks its dot).
  eng::SceneEvent onPanelOpened;

  void SelectCategory(int index);
  void GenerateMainStoryQuest(QuestTypeSelection selection);
  // The four tab buttons.
  void SelectStory() { SelectCategory(0); }
  void SelectSide() { SelectCategory(1); }
  void SelectDaily() { SelectCategory(2); }
  void SelectSpecial() { SelectCategory(3); }

  void OnEnable() override;
  static void Reflect(eng::FieldList<UIQuestTracker>& f);
};
