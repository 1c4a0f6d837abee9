/*
 * Moves items from the player's bag to the active quests listed on this NPC, settling the amount
 * and the takers before anything is removed.
 */
#include "quests/NPC_Quest.h"

#include "core/notifications/NotificationManager.h"
#include "player/InventoryManager.h"
#include "quests/QuestClass.h"
#include "quests/QuestManager.h"

bool NPC_Quest::IsAnyQuestActive() const {
  for (const auto& q : activeQuest)
    if (q && QuestClass::IsQuestActive(q.get())) return true;
  return false;
}

void NPC_Quest::ReceiveItem(const ItemData* itemData, int amount, bool& success) {
  success = false;
  InventoryManager* bag = InventoryManager::Instance.get();
  if (!itemData || amount <= 0 || !bag || bag->GetItemAmount(itemData) < amount) {
    if (NotificationManager* n = NotificationManager::instance.get()) n->AddWarningToQueue("Item Tidak Cukup");
    return;
  }
  std::vector<const QuestDataSO*> takers;
  for (const auto& q : activeQuest)
    if (q && q->customeItem.get() == itemData && QuestClass::IsQuestActive(q.get())) takers.push_back(q.get());
  // Nobody here asks for it now: the items stay with the player.
  if (takers.empty()) return;
  // The bag pays once while each taker advances by the full amount: 3 items wanted by two quests
  // cost 3 and ask for 3 steps in both.
  bag->DecreaseItem(itemData, amount);
  if (QuestManager* m = QuestManager::instance.get())
    for (const QuestDataSO* q : takers) m->ProgressQuest(q, amount);
  success = true;
}
