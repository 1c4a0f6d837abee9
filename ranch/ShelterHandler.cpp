/*
 * Resolves a pen slot to its scene object, and a pen id to its slot, each by a scan in list order
 * that ends in null when nothing matches.
 */
#include "ranch/ShelterHandler.h"

#include "ranch/ShelterEntity.h"

ShelterEntity* ShelterHandler::GetShelterEntity(const ShopItemDataSO_ShelterSlot* slot) const {
  if (!slot) return nullptr;
  for (const ShelterIndex& pair : shelterIndex)
    if (pair.shelterIndex.get() == slot) return pair.shelterEntity.get();
  return nullptr;
}

const ShopItemDataSO_ShelterSlot* ShelterIndexDatabase::GetShelterIndex(const std::string& id) const {
  for (const auto& slot : allShelterData)
    if (slot && slot->shelterID == id) return slot.get();
  eng::Log::DebugWarning(id + " DOESN'T EXIST!");
  return nullptr;
}
