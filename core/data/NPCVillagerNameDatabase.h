#pragma once
// Names given to villagers when they are created.
#include <string>
#include <vector>

#include "engine/runtime/Assets.h"

class NPCVillagerNameDatabase : public eng::Asset {
 public:
  std::vector<std::string> npcName;

  // A uniformly drawn entry; empty when the list is empty.
  std::string GetRandomName() const;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<NPCVillagerNameDatabase>& f) {
    f.Field("npcName", &NPCVillagerNameDatabase::npcName);
  }
};
