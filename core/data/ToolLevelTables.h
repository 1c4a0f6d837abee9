/*
 * Pairs the price of each level-up with the stats of each level for both tools. IsTopLevel works
 * from the number of prices alone, so the stats must hold one entry more than the prices, a rule
 * the two Validate methods enforce.
 */
#pragma once
// The lasso's and the slingshot's level tables: entry n of levelUpCost is
// the price from level n to n + 1; the stats are indexed by level from 0.
#include <vector>

#include "core/data/Cost.h"
#include "engine/runtime/Assets.h"

struct LassoLevelUpStats {
  float baseLassoCapturePercentage = 0;
  int maxLassoHealth = 0;
  static void Reflect(eng::FieldList<LassoLevelUpStats>& f) {
    f.Field("baseLassoCapturePercentage", &LassoLevelUpStats::baseLassoCapturePercentage)
        .Field("maxLassoHealth", &LassoLevelUpStats::maxLassoHealth);
  }
};

class LassoDataSO : public eng::Asset {
 public:
  std::vector<Cost> levelUpCost;
  // Indexed by level, so the last valid index equals levelUpCost.size().
  std::vector<LassoLevelUpStats> statEachLevel;

  // Ask this before reading levelUpCost[level], which has no entry at the top. With three prices,
  // level 2 still has one and level 3 is the top. The cast keeps the comparison signed, so a
  // negative level does not count as top.
  bool IsTopLevel(int level) const { return level >= static_cast<int>(levelUpCost.size()); }

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<LassoDataSO>& f) {
    f.Field("levelUpCost", &LassoDataSO::levelUpCost).Field("statEachLevel", &LassoDataSO::statEachLevel);
  }
};

struct SlingshotLevelUpStats {
  int baseDamage = 0;
  int maxSlingshotHealth = 0;
  static void Reflect(eng::FieldList<SlingshotLevelUpStats>& f) {
    f.Field("baseDamage", &SlingshotLevelUpStats::baseDamage)
        .Field("maxSlingshotHealth", &SlingshotLevelUpStats::maxSlingshotHealth);
  }
};

class SlingshotDataSO : public eng::Asset {
 public:
  std::vector<Cost> levelUpCost;
  // Spelled statsEachLevel here but statEachLevel for the lasso, in content too.
  std::vector<SlingshotLevelUpStats> statsEachLevel;

  // Same rule as the lasso's; an empty price list makes level 0 the top.
  bool IsTopLevel(int level) const { return level >= static_cast<int>(levelUpCost.size()); }

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<SlingshotDataSO>& f) {
    f.Field("levelUpCost", &SlingshotDataSO::levelUpCost).Field("statsEachLevel", &SlingshotDataSO::statsEachLevel);
  }
};
