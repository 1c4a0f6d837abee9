#pragma once
// Item hand-overs at an NPC: the quests listed here take the items they ask for.
#include <vector>

#include "core/data/ItemData.h"
#include "core/data/QuestDataSO.h"
#include "engine/runtime/Runtime.h"

class NPC_Quest : public eng::Component {
 public:
  std::vector<eng::AssetRef<QuestDataSO>> activeQuest;

  bool IsAnyQuestActive() const;
  // Takes `amount` of the item for the active quests that ask for it. Only
  // when such a quest is active are the items taken (and the quests
  // advanced); otherwise nothing leaves the bag and success is false.
  void ReceiveItem(const ItemData* itemData, int amount, bool& success);

  static void Reflect(eng::FieldList<NPC_Quest>& f) { f.Field("activeQuest", &NPC_Quest::activeQuest); }
};
