/*
 * Lets the player move dinos in and out of a pen through two lists built from templates. A remove
 * button raises its row's event and a tapped card raises its own; both reach the tab, which asks
 * the pen manager to make the change. Only when the manager reports success does UpdateData throw
 * both lists away and build them again from the same slot. The tab never edits the pen's record
 * itself, so what it shows comes from the managers.
 */
#include "panels/UIShelter_SelectDino.h"

#include "core/notifications/NotificationManager.h"
#include "quests/QuestClass.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"
#include "ui/cards/UIDinoCardStatus.h"

// ---- row ---------------------------------------------------------------------

void UIShelter_SelectDino_ListActiveDino::Reflect(eng::FieldList<UIShelter_SelectDino_ListActiveDino>& f) {
  using C = UIShelter_SelectDino_ListActiveDino;
  f.Field("dinoCard", &C::dinoCard)
      .Field("questRequirementToAccessRemoveDinoShelter", &C::questRequirementToAccessRemoveDinoShelter)
      .Callable("RemoveActiveDino", &C::RemoveActiveDino);
}

void UIShelter_SelectDino_ListActiveDino::Set(OwnedDinoPtr d) {
  dino = std::move(d);
  if (UIDinoCardStatus* card = dinoCard.get()) card->SetDinoIdentity(dino ? dino->data.get() : nullptr);
}

// No quest means no lock: a row without a required quest can be used from the start.
bool UIShelter_SelectDino_ListActiveDino::IsCanInteract(const QuestDataSO* quest) {
  return !quest || QuestClass::IsQuestAlreadyCompleted(quest);
}

void UIShelter_SelectDino_ListActiveDino::RemoveActiveDino() {
  if (!IsCanInteract(questRequirementToAccessRemoveDinoShelter.get())) {
    if (NotificationManager* toasts = NotificationManager::instance.get()) toasts->MisssionIncompleteYet();
    return;
  }
  // The row only announces the wish to remove; the tab that subscribed in ActiveDinos does the
  // work.
  if (OnDinoRemoved.HasListeners()) OnDinoRemoved.Invoke(dino);
}

// ---- tab ---------------------------------------------------------------------

void UIShelter_SelectDino::Reflect(eng::FieldList<UIShelter_SelectDino>& f) {
  using C = UIShelter_SelectDino;
  f.Field("prefabUIListActiveDino", &C::prefabUIListActiveDino)
      .Field("prefabUIDinoCard", &C::prefabUIDinoCard)
      .Field("parentListActiveDinos", &C::parentListActiveDinos)
      .Field("parentDinoToAdd", &C::parentDinoToAdd)
      .Field("imgSkin", &C::imgSkin)
      .Field("textCapacityStatus", &C::textCapacityStatus);
}

// Takes everything under the parent, including objects this tab did not create. A null parent does
// nothing, which matters because the lists then fall back to the tab's own transform, where other
// children live.
void UIShelter_SelectDino::DestroyAllChildren(eng::GameObject* parent) {
  if (!parent) return;
  for (eng::Transform* child : parent->transform().children()) eng::Destroy(child->gameObject());
}

void UIShelter_SelectDino::Set(const ShopItemDataSO_ShelterSlot* slot) {
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  shelterIndex = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot);
  shelterSkin = eng::AssetRef<SkinDataSO_Shelter>(pens ? pens->GetCurrentSkin(slot) : nullptr);
  shelterStatus = pens ? pens->GetShelterStatus(slot) : nullptr;
  if (eng::Image* i = imgSkin.get()) i->sprite = shelterSkin ? shelterSkin->skinIcon : "";
  if (eng::Label* l = textCapacityStatus.get(); l && shelterStatus && slot)
    l->SetText(std::to_string(shelterStatus->currentDinoCapacity) + "/" + std::to_string(slot->dinoMaxCapacity) +
               " Capacity");
  // Both list builders read the fields set above: ActiveDinos needs shelterStatus and
  // GenerateDinoToAdd needs shelterIndex.
  ActiveDinos();
  GenerateDinoToAdd();
}

void UIShelter_SelectDino::ActiveDinos() {
  DestroyAllChildren(parentListActiveDinos.get());
  uiActiveDinos.clear();
  // The old rows are already cleared by now, so a pen without a record shows an empty list and not
  // the last pen's dinos.
  if (!shelterStatus || prefabUIListActiveDino.empty()) return;
  eng::Transform* parent = parentListActiveDinos ? &parentListActiveDinos->transform() : &transform();
  for (const OwnedDinoPtr& dino : shelterStatus->activeDinoStatuses) {
    eng::GameObject* go = eng::Instantiate(prefabUIListActiveDino, parent);
    auto* row = go ? go->GetComponentInChildren<UIShelter_SelectDino_ListActiveDino>(true) : nullptr;
    if (!row) continue;
    row->Set(dino);
    // The lambda takes its own copy of the pointer, so the handler does not refer to a field of
    // the row that UpdateData is about to destroy.
    row->OnDinoRemoved.Subscribe([this](OwnedDinoPtr d) { OnDinoRemoved(d); }, this);
    uiActiveDinos.push_back(row);
  }
}

void UIShelter_SelectDino::GenerateDinoToAdd() {
  DestroyAllChildren(parentDinoToAdd.get());
  PlayerDinoManager* registry = PlayerDinoManager::instance.get();
  const ShopItemDataSO_ShelterSlot* slot = shelterIndex.get();
  uiDinoToAddCard.clear();
  if (!registry || !slot || prefabUIDinoCard.empty()) return;
  eng::Transform* parent = parentDinoToAdd ? &parentDinoToAdd->transform() : &transform();
  for (const OwnedDinoPtr& dino : registry->GetAllReadyToShelterDino()) {
    // The registry's list covers all habitats, so dinos of another habitat are dropped here, as
    // are entries without data, whose habitat cannot be read.
    if (!dino || !dino->data || dino->data->habitat != slot->habitat) continue;
    eng::GameObject* go = eng::Instantiate(prefabUIDinoCard, parent);
    auto* card = go ? go->GetComponentInChildren<UIDinoCardStatus>(true) : nullptr;
    if (!card) continue;
    card->SetAllDinoStatus(dino);
    card->OnCardClicked.Subscribe([this](UIDinoCardStatus* c) { OnCardClicked(c); }, this);
    uiDinoToAddCard.push_back(card);
  }
}

void UIShelter_SelectDino::OnCardClicked(UIDinoCardStatus* card) {
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  if (!pens || !card) return;
  // Starts as false, so the lists are rebuilt only if the manager says the dino went in. This tab
  // does no capacity check of its own.
  bool ok = false;
  pens->AddDinoToShelter(shelterIndex.get(), card->GetDinoStatus(), false, ok);
  if (ok) UpdateData();
}

void UIShelter_SelectDino::OnDinoRemoved(const OwnedDinoPtr& dino) {
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  if (!pens || !dino) return;
  eng::Log::DebugWarning("Remove: " + (dino->data ? dino->data->dinoName : std::string()) + " From Shelter");
  bool ok = false;
  pens->RemoveDinoFromShelter(shelterIndex.get(), dino, ok);
  eng::Log::DebugWarning(std::string("Sukses: ") + (ok ? "True" : "False"));
  if (ok) UpdateData();
}

// CleanUp has to come first: it goes by the stored handles and so reaches rows and cards under the
// tab's own transform, which DestroyAllChildren leaves alone. Without it they would pile up with
// each change.
void UIShelter_SelectDino::UpdateData() {
  CleanUp();
  Set(shelterIndex.get());
}

void UIShelter_SelectDino::CleanUp() {
  for (auto& c : uiDinoToAddCard)
    if (UIDinoCardStatus* card = c.get()) {
      // Unsubscribed before the card is destroyed, so no click can reach the tab from a card on
      // its way out.
      card->OnCardClicked.UnsubscribeOwner(this);
      world().Destroy(card->gameObject());
    }
  for (auto& r : uiActiveDinos)
    if (UIShelter_SelectDino_ListActiveDino* row = r.get()) {
      row->OnDinoRemoved.UnsubscribeOwner(this);
      world().Destroy(row->gameObject());
    }
  uiDinoToAddCard.clear();
  uiActiveDinos.clear();
}
