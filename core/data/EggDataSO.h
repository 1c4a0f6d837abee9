#pragma once
// An egg: how long it incubates and what may hatch from it.
#include <vector>

#include "core/data/ItemData.h"

class DinoDataSO;

struct EggHatchingChance {
  eng::AssetRef<DinoDataSO> dinoData;
  float chance = 0;

  static void Reflect(eng::FieldList<EggHatchingChance>& f);
};

class EggDataSO : public ItemData {
 public:
  float incubationTime = 0;
  std::vector<EggHatchingChance> hatchChances;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<EggDataSO>& f);
};
