/*
 * Fills the tab from a pen's record and acts on the dino the player picks. Set looks the pen up in
 * the pen manager, ActiveDinos spawns and subscribes to the cards, and the first card is then
 * treated as tapped so that a dino is chosen from the start. A tap goes through OnCardClicked,
 * which stores the dino that CheckButtons, Evo and Feed read. DropCards ends the subscriptions and
 * destroys the cards when the tab is disabled.
 */
#include "panels/UIShelter_ActiveDinoInteract.h"

#include "panels/UIShelter.h"
#include "panels/UIShelter_SelectDino.h"
#include "ranch/DinoShelter.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterEntityManager.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/cards/UIDinoCardStatus.h"

void UIShelter_ActiveDinoInteract::Reflect(eng::FieldList<UIShelter_ActiveDinoInteract>& f) {
  using C = UIShelter_ActiveDinoInteract;
  f.Field("uiShelterParent", &C::uiShelterParent)
      .Field("statusSelectedDino", &C::statusSelectedDino)
      .Field("prefabActiveDinoItem", &C::prefabActiveDinoItem)
      .Field("parentActiveDinoUI", &C::parentActiveDinoUI)
      .Field("btnEvo", &C::btnEvo)
      .Field("btnFeed", &C::btnFeed)
      .Callable("Evo", &C::Evo)
      .Callable("Feed", &C::Feed);
}

void UIShelter_ActiveDinoInteract::Set(const ShopItemDataSO_ShelterSlot* slot) {
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  shelterIndex = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot);
  shelterSkin = eng::AssetRef<SkinDataSO_Shelter>(pens ? pens->GetCurrentSkin(slot) : nullptr);
  shelterStatus = pens ? pens->GetShelterStatus(slot) : nullptr;
  // Cleared before the rebuild so that a dino of the pen shown before can't stay chosen. A pen
  // with no cards leaves it null and both buttons off.
  selectedDinoStatus = nullptr;
  ActiveDinos();
  CheckButtons();
  if (!uiActiveDinos.empty()) OnCardClicked(uiActiveDinos.front().get());
}

void UIShelter_ActiveDinoInteract::ActiveDinos() {
  UIShelter_SelectDino::DestroyAllChildren(parentActiveDinoUI.get());
  uiActiveDinos.clear();
  if (!shelterStatus || prefabActiveDinoItem.empty()) return;
  eng::Transform* parent = parentActiveDinoUI ? &parentActiveDinoUI->transform() : &transform();
  for (const OwnedDinoPtr& dino : shelterStatus->activeDinoStatuses) {
    eng::GameObject* go = eng::Instantiate(prefabActiveDinoItem, parent);
    auto* card = go ? go->GetComponentInChildren<UIDinoCardStatus>(true) : nullptr;
    // Skipping a failed spawn keeps null cards out of uiActiveDinos, whose front entry Set
    // selects.
    if (!card) continue;
    card->SetAllDinoStatus(dino);
    card->OnCardClicked.Subscribe([this](UIDinoCardStatus* c) { OnCardClicked(c); }, this);
    uiActiveDinos.push_back(card);
  }
}

void UIShelter_ActiveDinoInteract::OnCardClicked(UIDinoCardStatus* card) {
  if (!card) return;
  selectedDinoStatus = card->GetDinoStatus();
  if (selectedDinoStatus)
    if (UIDinoCardStatus* big = statusSelectedDino.get()) big->SetAllDinoStatus(selectedDinoStatus);
  CheckButtons();
}

// Both buttons go off first, and a chosen dino with data turns them back on: feed in every such
// case, evolve only if the dino is ready.
void UIShelter_ActiveDinoInteract::CheckButtons() {
  eng::Button* evo = btnEvo.get();
  eng::Button* feed = btnFeed.get();
  if (evo) evo->interactable = false;
  if (feed) feed->interactable = false;
  if (!selectedDinoStatus || !selectedDinoStatus->data) return;
  if (evo) evo->interactable = selectedDinoStatus->isReadyToEvolution;
  if (feed) feed->interactable = true;
}

// The pen entity and the dino in it are looked up at the moment of the press. The parent panel and
// this tab close even if that lookup finds nothing.
void UIShelter_ActiveDinoInteract::Evo() {
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  ShelterEntity* pen = pens ? pens->GetShelterEntity(shelterIndex.get()) : nullptr;
  if (DinoShelter* penDino = pen ? pen->GetDinoShelter(selectedDinoStatus) : nullptr) penDino->EvoDino();
  if (UIShelter* panel = uiShelterParent.get()) panel->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

void UIShelter_ActiveDinoInteract::Feed() {
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenFeedSelectedDino(selectedDinoStatus);
}

void UIShelter_ActiveDinoInteract::DropCards() {
  // Handles are resolved one by one because a card may already be gone; the rest are unsubscribed
  // before they are destroyed.
  for (auto& c : uiActiveDinos)
    if (UIDinoCardStatus* card = c.get()) {
      card->OnCardClicked.UnsubscribeOwner(this);
      world().Destroy(card->gameObject());
    }
  uiActiveDinos.clear();
}
