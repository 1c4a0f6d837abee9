/*
 * Pays out two interactable targets: the bone adds its points to the wallet and switches itself
 * off, the box runs the base interaction and then grants its item.
 */
#include "player/WorldPickups.h"

#include "economy/CurrencyManager.h"
#include "economy/RewardClass.h"

void PickableBoneBattlePassPoin::Reflect(eng::FieldList<PickableBoneBattlePassPoin>& f) {
  f.Inherit<InteractableObject>().Field("battlePassPoin", &PickableBoneBattlePassPoin::battlePassPoin);
}

void PickableBoneBattlePassPoin::Picked() {
  if (CurrencyManager* wallet = CurrencyManager::instance.get()) wallet->AddBattlePassPoin(battlePassPoin);
  gameObject()->SetActive(false);
  // Fired last, so a listener that switches the bone on again is not undone.
  OnPicked.Invoke(this);
}

void Interactable_TreasureBox::Reflect(eng::FieldList<Interactable_TreasureBox>& f) {
  f.Inherit<InteractableObject>().Field("item", &Interactable_TreasureBox::item);
}

void Interactable_TreasureBox::Interact() {
  InteractableObject::Interact();
  RewardClass::GetReward(item.get(), 99);
}
