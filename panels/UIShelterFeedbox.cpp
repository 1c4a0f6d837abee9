/*
 * Fills the pen's feeding panel and turns a tap on a food into a feeding. Set looks up the pen's
 * record, lays the owned food over the slots, has the dino list build its cards and then picks the
 * first dino. A tapped card comes back through SelectDinoToFeed. The status card it fills is where
 * the chosen dino is kept, so OnFoodClicked reads it from there.
 */
#include "panels/UIShelterFeedbox.h"

#include "core/data/FeedDataSO.h"
#include "panels/UIShelter_SelectDino.h"
#include "player/InventoryManager.h"
#include "quests/QuestClass.h"
#include "ranch/ShelterEntityManager.h"
#include "ui/cards/UIDinoCardStatus.h"

// ---- the pen's dinos ---------------------------------------------------------------

void UIShelterFeedbox_SelectDino::Reflect(eng::FieldList<UIShelterFeedbox_SelectDino>& f) {
  using C = UIShelterFeedbox_SelectDino;
  f.Field("shelterFeedbox", &C::shelterFeedbox)
      .Field("prefabUIDinoCard", &C::prefabUIDinoCard)
      .Field("parentListActiveDinos", &C::parentListActiveDinos);
}

void UIShelterFeedbox_SelectDino::Set(const ShopItemDataSO_ShelterSlot* slot) {
  UnSubCards();
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  shelterIndex = eng::AssetRef<ShopItemDataSO_ShelterSlot>(slot);
  shelterStatus = pens ? pens->GetShelterStatus(slot) : nullptr;
  ActiveDinos();
}

// Expects UnSubCards to have run first, as Set does, because it only appends to uiDinoToAddCard.
// Without a parent object the cards go under this component's own transform, which the clearing
// call does not reach.
void UIShelterFeedbox_SelectDino::ActiveDinos() {
  UIShelter_SelectDino::DestroyAllChildren(parentListActiveDinos.get());
  if (!shelterStatus || prefabUIDinoCard.empty()) return;
  eng::Transform* parent = parentListActiveDinos ? &parentListActiveDinos->transform() : &transform();
  for (const OwnedDinoPtr& dino : shelterStatus->activeDinoStatuses) {
    eng::GameObject* go = eng::Instantiate(prefabUIDinoCard, parent);
    auto* card = go ? go->GetComponentInChildren<UIDinoCardStatus>(true) : nullptr;
    if (!card) continue;
    card->SetAllDinoStatus(dino);
    card->OnCardClicked.Subscribe(
        [this](UIDinoCardStatus* c) {
          if (UIShelterFeedbox* panel = shelterFeedbox.get()) panel->SelectDinoToFeed(c->GetDinoStatus());
        },
        this);
    uiDinoToAddCard.push_back(card);
  }
}

// Works from the stored handles rather than the parent's children, so it also finds cards placed
// under this object's own transform.
void UIShelterFeedbox_SelectDino::UnSubCards() {
  for (auto& c : uiDinoToAddCard)
    if (UIDinoCardStatus* card = c.get()) {
      card->OnCardClicked.UnsubscribeOwner(this);
      world().Destroy(card->gameObject());
    }
  uiDinoToAddCard.clear();
}

// ---- the feeding panel -------------------------------------------------------------

void UIShelterFeedbox::Reflect(eng::FieldList<UIShelterFeedbox>& f) {
  using C = UIShelterFeedbox;
  f.Field("dinoSelector", &C::dinoSelector)
      .Field("currentDinoCard", &C::currentDinoCard)
      .Field("slots", &C::slots)
      .Field("misi6KasihMakanDino", &C::misi6KasihMakanDino)
      .Callable("ClosePanel", &C::ClosePanel);
}

void UIShelterFeedbox::Set(const ShopItemDataSO_ShelterSlot* slot) {
  inventoryManager = InventoryManager::Instance.get();
  ShelterEntityManager* pens = ShelterEntityManager::instance.get();
  shelterStatus = pens ? pens->GetShelterStatus(slot) : nullptr;
  if (!isHasInitialSet)
    if (UIDinoCardStatus* card = currentDinoCard.get()) card->SetAllDinoStatus(nullptr);
  GenerateInventoryFood();
  if (UIShelterFeedbox_SelectDino* list = dinoSelector.get()) list->Set(slot);
  // Has to stay false until GenerateInventoryFood has run, since that subscribes to slot clicks
  // only while it is false. Once it is true, a further Set on the open panel adds no second
  // handler, which would make one tap feed twice.
  isHasInitialSet = true;
  if (shelterStatus && !shelterStatus->activeDinoStatuses.empty())
    SelectDinoToFeed(shelterStatus->activeDinoStatuses.front());
  else
    eng::Log::DebugWarning("Ga ada DINO di shelter ini, buat UI nya jadi default EMPTY DINO");
}

void UIShelterFeedbox::GenerateInventoryFood() {
  InventoryManager* bag = inventoryManager.get();
  std::vector<std::shared_ptr<ItemDataStatus>> foods;
  // The food list holds raw pointers, so each is matched by address against playerItem to get the
  // shared pointer the slots are given.
  if (bag)
    for (ItemDataStatus* food : bag->GetAllFoodOwn())
      for (const auto& s : bag->playerItem)
        if (s.get() == food) foods.push_back(s);
  for (size_t i = 0; i < slots.size(); ++i) {
    UIItemSlot* slot = slots[i].get();
    if (!slot) continue;
    // With 5 foods, slots 0 to 4 are filled, 5 to 11 are shown empty and those from 12 on are
    // hidden. With 14 foods, slots 0 to 13 are filled and the rest hidden.
    if (i >= static_cast<size_t>(kLeastFoodSlots) && i >= foods.size()) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->gameObject()->SetActive(true);
    if (i < foods.size())
      slot->SetInitializeSlot(foods[i]);
    else
      slot->SetEmpty();
    if (!isHasInitialSet) slot->OnClickItemSlot.Subscribe([this](ItemDataStatus* s) { OnFoodClicked(s); }, this);
  }
}

void UIShelterFeedbox::SelectDinoToFeed(OwnedDinoPtr dino) {
  if (!dino) return;
  if (UIDinoCardStatus* card = currentDinoCard.get()) card->SetAllDinoStatus(std::move(dino));
}

void UIShelterFeedbox::OnFoodClicked(ItemDataStatus* stack) {
  UIDinoCardStatus* card = currentDinoCard.get();
  OwnedDinoPtr dino = card ? card->GetDinoStatus() : nullptr;
  // An empty slot and an item that is not feed both end up as a null food here.
  auto* food = stack ? dynamic_cast<const FeedDataSO*>(stack->itemData.get()) : nullptr;
  if (!dino || !food) {
    eng::Log::DebugError(!dino ? "FEED FAILED: no dino chosen" : "FEED FAILED: the slot holds no food");
    return;
  }
  bool ok = false;
  dino->GetFeed(food, ok);
  // A refused feeding leaves the quest and the card as they were.
  if (!ok) return;
  QuestClass::ManualCompleteQuest(misi6KasihMakanDino.get());
  card->SetAllDinoStatus(dino);
}

void UIShelterFeedbox::OnDisable() {
  for (auto& s : slots)
    if (UIItemSlot* slot = s.get()) slot->OnClickItemSlot.UnsubscribeOwner(this);
  // Lets the next Set blank the card and subscribe to the slots again.
  isHasInitialSet = false;
}
