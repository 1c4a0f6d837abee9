#pragma once
// The price list of farm slots: entry n is the price of the farm unlocked
// when n farms are already open.
#include <vector>

#include "core/data/Cost.h"
#include "engine/runtime/Assets.h"

struct FarmCost {
  Cost goldCost;
  Cost diamondCost;
  static void Reflect(eng::FieldList<FarmCost>& f) {
    f.Field("goldCost", &FarmCost::goldCost).Field("diamondCost", &FarmCost::diamondCost);
  }
};

class FarmPricingSO : public eng::Asset {
 public:
  std::vector<FarmCost> costs;
  static void Reflect(eng::FieldList<FarmPricingSO>& f) { f.Field("costs", &FarmPricingSO::costs); }
};
