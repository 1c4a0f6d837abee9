#pragma once
// One NPC: the name shown when the player can talk to it, and its icon.
#include <string>

#include "engine/runtime/Assets.h"

class NPCDataSO : public eng::Asset {
 public:
  std::string npcName;
  std::string npcIcon;

  void Validate(eng::LoadContext& ctx) override;
  static void Reflect(eng::FieldList<NPCDataSO>& f) {
    f.Field("npcName", &NPCDataSO::npcName).Field("npcIcon", &NPCDataSO::npcIcon);
  }
};
