#pragma once
// Builds the achievement manager's lists: a zeroed counter per species and
// per item of the databases, and one status record per achievement.
#include <string>
#include <vector>

#include "core/data/AchievementDataSO.h"
#include "core/databases/AllItemDatabase.h"
#include "core/databases/DinoDatabase.h"
#include "engine/runtime/Runtime.h"

class AchievementManager;

class AchievementDatabase : public eng::Component {
 public:
  eng::Handle<DinoDatabase> dinoDatabase;
  eng::Handle<AllItemDatabase> allItemDatabase;
  eng::Handle<AchievementManager> achievementManager;
  std::vector<eng::AssetRef<AchievementDataSO>> achievementDatas;

  void InitializeSecond();
  void IniatializeStatus();
  const AchievementDataSO* GetMatchAchievementDataSO(const std::string& keyID) const;

  static void Reflect(eng::FieldList<AchievementDatabase>& f);
};
