#pragma once
// One entry of the battle-pass track: the points it needs and what it
// grants. Points are a threshold, never spent.
#include <string>

#include "core/data/RewardData.h"
#include "engine/runtime/Assets.h"

class BattlePassDataSO : public eng::Asset {
 public:
  std::string battlePassID;
  bool isPremiumReward = false;
  int requirementToClaim = 0;
  RewardData reward;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<BattlePassDataSO>& f) {
    f.Field("battlePassID", &BattlePassDataSO::battlePassID)
        .Field("isPremiumReward", &BattlePassDataSO::isPremiumReward)
        .Field("requirementToClaim", &BattlePassDataSO::requirementToClaim)
        .Field("reward", &BattlePassDataSO::reward);
  }
};
