/*
 * Describes a goal as authored data: achievementToDo selects the kind of goal, and the small
 * predicates turn that one value into yes-or-no questions. They store nothing, so their answers
 * follow achievementToDo as soon as it changes. The only state shared between instances is
 * managerIconSource, which stays empty until a callable is installed.
 */
#pragma once
// One achievement definition.
#include <functional>
#include <string>
#include <vector>

#include "core/data/DinoDataSO.h"
#include "core/data/ItemData.h"
#include "core/data/QuestEnums.h"
#include "core/data/RewardData.h"
#include "engine/i18n/LocalizedString.h"

class AchievementDataSO : public eng::Asset {
 public:
  std::string achievementID;  // the asset id
  eng::LocalizedString achievementNames;
  std::vector<eng::AssetRef<AchievementDataSO>> requirements;
  ACHIEVEMENT_TODO achievementToDo = ACHIEVEMENT_TODO::KILL_ANY_DINO;
  eng::AssetRef<DinoDataSO> dinoData;
  eng::AssetRef<ItemData> itemData;
  int amount = 0;
  RewardData reward;

  // Looks the text up on every call; this class keeps no copy of the result.
  std::string achievementName() const { return achievementNames.GetLocalizedString(); }
  bool killAnyDino() const { return achievementToDo == ACHIEVEMENT_TODO::KILL_ANY_DINO; }
  bool killSpecificDino() const { return achievementToDo == ACHIEVEMENT_TODO::KILL_SPECIFIC_DINO; }
  bool captureAnyDino() const { return achievementToDo == ACHIEVEMENT_TODO::CAPTURE_ANY_DINO; }
  bool captureSpecificDino() const { return achievementToDo == ACHIEVEMENT_TODO::CAPTURE_SPECIFIC_DINO; }
  // Groups the two goals about one species: CAPTURE_SPECIFIC_DINO gives true, CAPTURE_ANY_DINO
  // false.
  bool specificDino() const { return killSpecificDino() || captureSpecificDino(); }
  bool specificItem() const { return achievementToDo == ACHIEVEMENT_TODO::COLLECT_ITEMS_TOTAL; }
  std::string GetAchievementIcon() const;

  // The achievement manager holds the icons of the total goals (unlocks,
  // purchases, earnings, butchering); it installs this source when it exists.
  static inline std::function<std::string(ACHIEVEMENT_TODO)> managerIconSource;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<AchievementDataSO>& f);
};
