/*
 * Fills the picker for one farm slot and turns a card click into a call on the farm manager. Set
 * stores the slot, rebuilds the candidate cards and prepares the current worker's card.
 * OnCandidate and OnRemove then act on the stored slot and deactivate the panel, and OnDisable
 * clears the cards and subscriptions.
 */
#include "panels/UISelectDinoToWorkOnFarm.h"

#include "core/data/ShopItemKinds.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/FarmRecord.h"
#include "ranch/PlayerDinoManager.h"

void UISelectDinoToWorkOnFarm::Reflect(eng::FieldList<UISelectDinoToWorkOnFarm>& f) {
  using S = UISelectDinoToWorkOnFarm;
  f.Field("parentDinoCard", &S::parentDinoCard)
      .Field("prefabDinoCard", &S::prefabDinoCard)
      .Field("removeDinocards", &S::removeDinocards);
}

void UISelectDinoToWorkOnFarm::Set(const ShopItemDataSO_FarmSlot* farmIndex) {
  FarmEntityManager* farms = FarmEntityManager::instance.get();
  currentFarmIndex = eng::AssetRef<ShopItemDataSO_FarmSlot>(farmIndex);
  currentFarmStatus = farms ? farms->GetFarmStatus(farmIndex) : nullptr;
  // Set can be called again while the panel is open; without this the new candidates would be
  // added to the old ones.
  ClearCards();
  if (PlayerDinoManager* dinos = PlayerDinoManager::instance.get(); dinos && !prefabDinoCard.empty()) {
    eng::Transform* parent = parentDinoCard ? &parentDinoCard->transform() : &transform();
    for (const OwnedDinoPtr& dino : dinos->GetAllReadyToWorkDino()) {
      eng::GameObject* go = eng::Instantiate(prefabDinoCard, parent);
      UIDinoCardStatus* card = go ? go->GetComponentInChildren<UIDinoCardStatus>(true) : nullptr;
      if (!card) continue;
      card->SetAllDinoStatus(dino);
      card->OnCardClicked.Subscribe([this](UIDinoCardStatus* c) { OnCandidate(c); }, this);
      dinocards.emplace_back(card);
    }
  }
  if (UIDinoCardStatus* current = removeDinocards.get()) {
    // This card is reused and not instantiated here, so the subscription of an earlier Set is
    // dropped first. Otherwise two calls of Set would make one click run OnRemove twice.
    current->OnCardClicked.UnsubscribeOwner(this);
    OwnedDinoPtr worker = currentFarmStatus ? currentFarmStatus->activeDino : nullptr;
    // A worker record without data counts as no worker: the card shows empty and gets no click
    // handler.
    if (worker && worker->data) {
      current->SetAllDinoStatus(worker);
      current->OnCardClicked.Subscribe([this](UIDinoCardStatus*) { OnRemove(); }, this);
    } else {
      current->SetDefaultEmpty();
    }
  }
}

void UISelectDinoToWorkOnFarm::OnCandidate(UIDinoCardStatus* card) {
  FarmEntityManager* farms = FarmEntityManager::instance.get();
  // The slot comes from the last Set. If the manager or the dino is missing nothing is assigned,
  // but the panel still closes.
  if (farms && card && card->GetDinoStatus()) farms->SetWorkingDinoAtFarm(currentFarmIndex.get(), card->GetDinoStatus());
  gameObject()->SetActive(false);
}

void UISelectDinoToWorkOnFarm::OnRemove() {
  if (FarmEntityManager* farms = FarmEntityManager::instance.get())
    farms->RemoveWorkingDinoFromFarm(currentFarmIndex.get());
  gameObject()->SetActive(false);
}

void UISelectDinoToWorkOnFarm::ClearCards() {
  for (auto& c : dinocards)
    if (UIDinoCardStatus* card = c.get()) {
      // Unsubscribed before the destroy, so no callback into this panel is left on a card that is
      // going away.
      card->OnCardClicked.UnsubscribeOwner(this);
      world().Destroy(card->gameObject());
    }
  dinocards.clear();
}

void UISelectDinoToWorkOnFarm::OnDisable() {
  ClearCards();
  // ClearCards covers only the instantiated candidates; the worker's card stays and needs its own
  // unsubscribe.
  if (UIDinoCardStatus* current = removeDinocards.get()) current->OnCardClicked.UnsubscribeOwner(this);
}
