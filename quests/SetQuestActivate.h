#pragma once
// Takes a quest when its scene opens, and tells the scene when it did.
#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class SetQuestActivate : public eng::Component {
 public:
  eng::AssetRef<QuestDataSO> questToActivate;
  eng::SceneEvent OnActivated;

  void Set();

  void Start() override { Set(); }
  static void Reflect(eng::FieldList<SetQuestActivate>& f);
};
