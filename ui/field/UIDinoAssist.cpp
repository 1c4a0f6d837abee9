/*
 * Shows the chosen companion on the HUD and passes its buttons on to the managers that do the
 * work. Start subscribes to two events: a new choice stores the dino and fills its card, while the
 * assist manager's delayed update only redraws the group and its buttons. Everything drawn depends
 * on `activeDinoAssist`, which counts as a companion only when it also has its species data. The
 * ride buttons are set from the assist manager's riding state on every update, so no copy of that
 * state is kept here.
 */
#include "ui/field/UIDinoAssist.h"

#include "core/notifications/NotificationManager.h"
#include "ranch/DinoAssistManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/cards/UIDinoCardStatus.h"

void UIDinoAssist::Reflect(eng::FieldList<UIDinoAssist>& f) {
  using W = UIDinoAssist;
  f.Field("parentInfoDinoAssist", &W::parentInfoDinoAssist)
      .Field("uiDinoCard", &W::uiDinoCard)
      .Field("btnRide", &W::btnRide)
      .Field("btnUnRide", &W::btnUnRide)
      .Field("messageDinoNotRideable", &W::messageDinoNotRideable)
      .Callable("RideDino", &W::RideDino)
      .Callable("UnRideDino", &W::UnRideDino)
      .Callable("FeedDinoAssist", &W::FeedDinoAssist)
      .Callable("OpenPanelDinoAssitSelector", &W::OpenPanelDinoAssitSelector);
}

void UIDinoAssist::Start() {
  // Hidden until a companion is known. Done here rather than on creation so
  // the group's labels have taken their texts once before they are hidden.
  if (eng::GameObject* info = parentInfoDinoAssist.get()) info->SetActive(false);
  dinoManager = PlayerDinoManager::instance;
  if (DinoAssistManager* assist = DinoAssistManager::instance.get()) {
    assist->UpdateDinoAfterDelay.Subscribe([this] { UpdateInfoDinoAssist(); }, this);
    // Remembered so that OnDestroy unsubscribes from this very manager, whatever `instance` holds
    // by then.
    subscribedAssist_ = assist;
  }
  PlayerDinoManager* dinos = dinoManager.get();
  if (!dinos) {
    UpdateInfoDinoAssist();
    return;
  }
  dinos->OnDinoAssistSelected.Subscribe([this](OwnedDinoPtr s) { OnDinoAssistSelected(std::move(s)); }, this);
  subscribedDinos_ = dinos;
  // The event reports only later choices, so a companion chosen before this widget started is
  // drawn by hand.
  OnDinoAssistSelected(dinos->selectedAssistDino);
}

void UIDinoAssist::OnDestroy() {
  // Both callbacks capture `this` and would run on a destroyed widget if a manager outlived it
  // with them still attached.
  if (DinoAssistManager* assist = subscribedAssist_.get()) assist->UpdateDinoAfterDelay.UnsubscribeOwner(this);
  if (PlayerDinoManager* dinos = subscribedDinos_.get()) dinos->OnDinoAssistSelected.UnsubscribeOwner(this);
}

void UIDinoAssist::OnDinoAssistSelected(OwnedDinoPtr status) {
  activeDinoAssist = std::move(status);
  // Runs first so that the group is shown before the card is filled, or hidden when the choice is
  // empty; in that case the card keeps its old contents.
  UpdateInfoDinoAssist();
  if (activeDinoAssist && activeDinoAssist->data) {
    if (UIDinoCardStatus* card = uiDinoCard.get()) card->SetAllDinoStatus(activeDinoAssist);
    UpdateInfoDinoAssist();
  }
}

void UIDinoAssist::UpdateInfoDinoAssist() {
  eng::GameObject* info = parentInfoDinoAssist.get();
  if (!activeDinoAssist || !activeDinoAssist->data) {
    if (info) info->SetActive(false);
    return;
  }
  if (info) info->SetActive(true);
  DinoAssistManager* assist = DinoAssistManager::instance.get();
  const bool riding = assist && assist->IsRiding();
  // With a companion, at most one of the two buttons shows: ride when on foot, get off when
  // riding. Without an assist manager both are hidden, as neither could do anything.
  if (eng::GameObject* ride = btnRide.get()) ride->SetActive(assist && !riding);
  if (eng::GameObject* off = btnUnRide.get()) off->SetActive(assist && riding);
}

void UIDinoAssist::RideDino() {
  const DinoDataSO* species = activeDinoAssist ? activeDinoAssist->data.get() : nullptr;
  // A missing companion or species takes the same branch as one that can't be ridden and shows the
  // same message. A missing assist manager gives no message.
  if (species && species->isRideable) {
    eng::Log::DebugWarning("RIDE " + species->dinoName);
    if (DinoAssistManager* assist = DinoAssistManager::instance.get()) assist->RideDinoAssist();
  } else if (NotificationManager* toasts = NotificationManager::instance.get()) {
    toasts->AddWarningToQueue(messageDinoNotRideable.GetLocalizedString());
  }
  // Redraws even after a refusal; if the ride began within the call, the buttons swap at once.
  UpdateInfoDinoAssist();
}

void UIDinoAssist::UnRideDino() {
  if (DinoAssistManager* assist = DinoAssistManager::instance.get()) assist->UnRideDinoAssist();
  UpdateInfoDinoAssist();
}

void UIDinoAssist::FeedDinoAssist() {
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenFeedDinoAssist();
}

void UIDinoAssist::OpenPanelDinoAssitSelector() {
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenDinoAssistSelector();
}
