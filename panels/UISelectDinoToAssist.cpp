/*
 * Lists the player's dinos and passes the chosen one to PlayerDinoManager, which owns the
 * selection. A card click goes either straight to SelectDinoToAssist or first through the confirm
 * panel. The display follows the manager's OnDinoAssistSelected event, not the click itself.
 * OnEnable builds the cards and subscribes; OnDisable spawns the companion, unsubscribes and
 * destroys the cards, so the two must stay in balance.
 */
#include "panels/UISelectDinoToAssist.h"

#include "core/notifications/NotificationManager.h"
#include "core/scenes/SceneHandlerManager.h"
#include "ranch/FarmEntityManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ranch/ShelterEntityManager.h"

void UISelectDinoToAssist::Reflect(eng::FieldList<UISelectDinoToAssist>& f) {
  using S = UISelectDinoToAssist;
  f.Field("prefabUIDinoCard", &S::prefabUIDinoCard)
      .Field("parentCard", &S::parentCard)
      .Field("selectedDinoCardStatus", &S::selectedDinoCardStatus)
      .Field("confirmDinoToAssist", &S::confirmDinoToAssist)
      .Field("hungerEmpty", &S::hungerEmpty)
      .Field("btnContinueTravel", &S::btnContinueTravel)
      .Field("emptyListInfo", &S::emptyListInfo)
      .Field("currentInfo", &S::currentInfo)
      .Callable("RemoveDinoAssist", &S::RemoveDinoAssist)
      .Callable("ContinueTravel", &S::ContinueTravel);
}

void UISelectDinoToAssist::OnEnable() {
  if (!playerDinoManager) playerDinoManager = PlayerDinoManager::instance;
  PlayerDinoManager* dinos = playerDinoManager.get();
  // Hidden on each opening, so a question left from last time does not reappear.
  if (UIConfirmDino* ask = confirmDinoToAssist.get()) ask->gameObject()->SetActive(false);
  if (eng::GameObject* go = btnContinueTravel.get()) {
    SceneHandlerManager* scenes = SceneHandlerManager::Instance.get();
    const ScenePortalSO* trip = scenes ? scenes->GetSelectedSceneToGo() : nullptr;
    // Needs a chosen trip that asks for a companion and leads to another scene. A non-null trip
    // also implies that scenes is non-null, which makes the last comparison valid.
    go->SetActive(trip && trip->isNeedToChooseDinoAssist && trip != scenes->GetCurrentScene());
  }
  if (!dinos) {
    ShowEmptyList(true);
    return;
  }
  eng::Transform* parent = parentCard ? &parentCard->transform() : &transform();
  for (const OwnedDinoPtr& dino : dinos->dinos) {
    if (!dino || !dino->data || dino->data->habitat == DINO_HABITAT::AQUARIUM) continue;
    eng::GameObject* go = prefabUIDinoCard.empty() ? nullptr : eng::Instantiate(prefabUIDinoCard, parent);
    UIDinoCardStatus* card = go ? go->GetComponentInChildren<UIDinoCardStatus>(true) : nullptr;
    if (!card) continue;
    card->SetAllDinoStatus(dino);
    card->OnCardClicked.Subscribe([this](UIDinoCardStatus* c) { OnDinoCardSelected(c); }, this);
    cards.emplace_back(card);
  }
  // Counts the cards made, not the dinos owned: a player with only aquarium dinos gets the empty
  // line.
  ShowEmptyList(cards.empty());
  // Called by hand because the event reports only later changes. The cards must already exist, or
  // there would be nothing to highlight.
  DinoAssistSelected(dinos->selectedAssistDino);
  // Registered under this as owner, so OnDisable can remove it; otherwise each reopening would add
  // another listener.
  dinos->OnDinoAssistSelected.Subscribe([this](OwnedDinoPtr d) { DinoAssistSelected(d); }, this);
}

void UISelectDinoToAssist::ShowEmptyList(bool empty) {
  if (eng::GameObject* line = emptyListInfo.get()) line->SetActive(empty);
  if (eng::GameObject* current = currentInfo.get()) current->SetActive(!empty);
}

// A null dino means no companion: the card shows its empty state and no card is highlighted.
void UISelectDinoToAssist::DinoAssistSelected(const OwnedDinoPtr& dinoStatus) {
  if (UIDinoCardStatus* shown = selectedDinoCardStatus.get()) {
    if (dinoStatus)
      shown->SetAllDinoStatus(dinoStatus);
    else
      shown->SetDefaultEmpty();
  }
  selectedDinoStatus = dinoStatus;
  HighlightCard();
}

void UISelectDinoToAssist::HighlightCard() {
  for (auto& c : cards)
    if (UIDinoCardStatus* card = c.get())
      card->SetHighlighted(selectedDinoStatus && card->GetDinoStatus() == selectedDinoStatus);
}

void UISelectDinoToAssist::OnDinoCardSelected(UIDinoCardStatus* cardSelected) {
  OwnedDinoPtr dino = cardSelected ? cardSelected->GetDinoStatus() : nullptr;
  if (!dino) return;
  // Hunger counts down to starvation: at 0 the dino is refused, at 1 it can still be chosen.
  if (dino->currentHunger <= 0) {
    if (NotificationManager* n = NotificationManager::instance.get())
      n->AddWarningToQueue(hungerEmpty.GetLocalizedString("Dino is starving"));
    return;
  }
  UIConfirmDino* ask = confirmDinoToAssist.get();
  if ((dino->isInShelter || dino->isWorking) && ask) {
    // Remembered for the answer, which arrives later as a bare yes or no without naming the dino.
    tempDinoAssistToConfirm = dino;
    StopWaitingForAnswer();  // one question at a time
    ask->gameObject()->SetActive(true);
    ask->Set(dino);
    // Subscribed without an owner, so the returned id is the means of removing it again.
    confirmSub_ = ask->OnConfirmAccepted.Subscribe([this](bool yes) { ConfirmDinoToAssist_OnConfirmAccepted(yes); });
    return;
  }
  // Choosing a free dino drops any open question, so a late yes cannot replace this choice with
  // the earlier dino.
  tempDinoAssistToConfirm = nullptr;
  StopWaitingForAnswer();
  if (ask) ask->gameObject()->SetActive(false);
  SelectDinoToAssist(dino);
}

void UISelectDinoToAssist::SelectDinoToAssist(const OwnedDinoPtr& dinoStatus) {
  if (PlayerDinoManager* dinos = playerDinoManager.get()) dinos->SelectDinoAssist(dinoStatus);
}

void UISelectDinoToAssist::ConfirmDinoToAssist_OnConfirmAccepted(bool accepted) {
  OwnedDinoPtr dino = tempDinoAssistToConfirm;
  StopWaitingForAnswer();
  if (!accepted || !dino) return;
  // The dino leaves its pen and its farm before it becomes the companion. Both removals are
  // requested without checking which one applies.
  if (ShelterEntityManager* pens = ShelterEntityManager::instance.get()) pens->RemoveDinoFromShelter(dino);
  if (FarmEntityManager* farms = FarmEntityManager::instance.get()) farms->RemoveWorkingDinoFromFarm(dino);
  SelectDinoToAssist(dino);
  tempDinoAssistToConfirm = nullptr;
}

void UISelectDinoToAssist::StopWaitingForAnswer() {
  // Zero means nobody is listening, so this can be called at any time, also twice in a row.
  if (!confirmSub_) return;
  if (UIConfirmDino* ask = confirmDinoToAssist.get()) ask->OnConfirmAccepted.Unsubscribe(confirmSub_);
  confirmSub_ = 0;
}

void UISelectDinoToAssist::RemoveDinoAssist() { SelectDinoToAssist(nullptr); }

void UISelectDinoToAssist::ContinueTravel() {
  SceneHandlerManager* scenes = SceneHandlerManager::Instance.get();
  if (!scenes || !scenes->GetSelectedSceneToGo()) return;
  // Deactivating runs OnDisable, which does the spawning, so this must stay ahead of the scene
  // change.
  gameObject()->SetActive(false);  // the companion goes into the scene first
  scenes->ProcessToNextScene();
}

void UISelectDinoToAssist::OnDisable() {
  if (PlayerDinoManager* dinos = playerDinoManager.get()) {
    // Runs on every close, whether or not the choice changed.
    dinos->SpawnDinoAssistToWorld();
    dinos->OnDinoAssistSelected.UnsubscribeOwner(this);
  }
  StopWaitingForAnswer();
  for (auto& c : cards)
    if (UIDinoCardStatus* card = c.get()) {
      card->OnCardClicked.UnsubscribeOwner(this);
      world().Destroy(card->gameObject());
    }
  // OnEnable appends without clearing, so the list has to be left empty for the next opening.
  cards.clear();
}
