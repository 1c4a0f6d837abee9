/*
 * Two linear searches, from slot asset to scene farm and from id to slot asset; both give null
 * without a match, and the first match wins.
 */
#include "ranch/FarmHandler.h"

#include "ranch/FarmEntity.h"

FarmEntity* FarmHandler::GetFarmEntity(const ShopItemDataSO_FarmSlot* slot) const {
  if (!slot) return nullptr;
  for (const FarmIndex& pair : farmIndex)
    if (pair.farmIndex.get() == slot) return pair.farmEntity.get();
  return nullptr;
}

const ShopItemDataSO_FarmSlot* FarmIndexDatabase::GetFarmIndex(const std::string& itemId) const {
  for (const auto& slot : allItemData)
    if (slot && slot->farmID == itemId) return slot.get();
  eng::Log::DebugWarning(itemId + " DOESN'T EXIST!");
  return nullptr;
}
