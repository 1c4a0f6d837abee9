/*
 * Fills the farm slot and pen slot unlock panels from the shop entry they are given. Each Set
 * stores the entry, hides any confirmation left open, then writes name, icon and prices; the base
 * class handles the purchase from there. The two differ in where the price comes from: a farm asks
 * its manager, a pen slot carries its own.
 */
#include "core/settings/LoadLocalize.h"
#include "panels/UIPanelUnlockFarmSlot.h"
#include "panels/UIPanelUnlockShelterSlot.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/ShelterEntityManager.h"

void UIPanelUnlockFarmSlot::Reflect(eng::FieldList<UIPanelUnlockFarmSlot>& f) {
  f.Inherit<UnlockPanelBase>();
  f.Field("textFarmName", &UIPanelUnlockFarmSlot::textFarmName)
      .Field("imgFarmIcon", &UIPanelUnlockFarmSlot::imgFarmIcon);
}

void UIPanelUnlockFarmSlot::Set(const ShopItemDataSO_FarmSlot* slot) {
  if (!farmEntityManager) farmEntityManager = FarmEntityManager::instance.get();
  currentFarmSlotData = eng::AssetRef<ShopItemDataSO_FarmSlot>(slot);
  // Hidden before the null check, so a confirmation for the previous slot never stays up, even
  // when the panel is cleared.
  HideConfirmation();
  if (!slot) return;
  if (eng::Label* l = textFarmName.get()) l->SetText(LoadLocalize::Authored(slot->GetItemName()));
  if (eng::Image* i = imgFarmIcon.get()) i->sprite = slot->GetItemIcon();
  // The price depends on which farm is unlocked next, not on the slot entry, so it is asked for
  // again on each Set.
  FarmCost cost;
  if (FarmEntityManager* farms = farmEntityManager.get()) cost = farms->GetCostToUnlockNextFarm();
  ShowPrices(cost.goldCost, cost.diamondCost);
}

void UIPanelUnlockShelterSlot::Reflect(eng::FieldList<UIPanelUnlockShelterSlot>& f) {
  f.Inherit<UnlockPanelBase>();
  using C = UIPanelUnlockShelterSlot;
  f.Field("nameUnlockShelter", &C::nameUnlockShelter)
      .Field("nameUnlockAquarium", &C::nameUnlockAquarium)
      .Field("textUnlockShelter", &C::textUnlockShelter)
      .Field("textShelterName", &C::textShelterName)
      .Field("imgShelterIcon", &C::imgShelterIcon);
}

void UIPanelUnlockShelterSlot::Set(const ShopItemDataSO_ShelterSlot* slot) {
  if (!shelterEntityManager) shelterEntityManager = ShelterEntityManager::instance.get();
  currentShelterSlot = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot);
  HideConfirmation();
  if (!slot) return;
  if (eng::Label* l = textShelterName.get()) l->SetText(LoadLocalize::Authored(slot->GetItemName()));
  if (eng::Image* i = imgShelterIcon.get()) i->sprite = slot->GetItemIcon();
  ShowPrices(slot->goldCost, slot->diamondCost);
  // Only these two habitats have a wording; for another one the label keeps the text it had.
  if (eng::Label* l = textUnlockShelter.get()) {
    if (slot->habitat == DINO_HABITAT::SHELTER)
      l->SetText(nameUnlockShelter.GetLocalizedString("Unlock"));
    else if (slot->habitat == DINO_HABITAT::AQUARIUM)
      l->SetText(nameUnlockAquarium.GetLocalizedString("Unlock"));
  }
}
