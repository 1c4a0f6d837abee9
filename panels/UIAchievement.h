#pragma once
// The achievement list: the active achievements, completed ones first.
// While shown it rebuilds itself on every claim, so achievements a claim
// unlocks appear at once.
#include <vector>

#include "engine/runtime/Runtime.h"
#include "panels/UIAchievementTrackItem.h"

class AchievementManager;

class UIAchievement : public eng::Component {
 public:
  eng::Handle<AchievementManager> achievementManager;
  eng::Handle<eng::GameObject> parentContent;
  eng::TemplateRef cardTemplate;
  std::vector<eng::Handle<UIAchievementTrackItem>> achievementTrackItems;

  void Generate();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::FieldList<UIAchievement>& f);
};
