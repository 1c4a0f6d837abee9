/*
 * Draws the exploration companion each time the panel is enabled and follows its health while it
 * stays open. OnEnable finds the managers and calls Set, which fills the card, ride button and
 * health bar and subscribes to the companion's record; disabling or destroying the panel drops
 * that listener through RemoveHealthListener. Ride and Feed answer the buttons.
 */
#include "ui/field/UIDinoAssistActionPanel.h"

#include "creatures/DinoBase.h"
#include "creatures/ExplorationManager.h"
#include "player/PlayerManager.h"
#include "ranch/DinoRideManager.h"
#include "ui/GeneralCanvasManager.h"
#include "ui/UIProgressBar.h"
#include "ui/cards/CardTexts.h"
#include "ui/cards/UIDinoCardStatus.h"

void UIDinoAssistActionPanel::Reflect(eng::FieldList<UIDinoAssistActionPanel>& f) {
  using P = UIDinoAssistActionPanel;
  f.Field("dinoCard", &P::dinoCard)
      .Field("dinoHPBar", &P::dinoHPBar)
      .Field("btnRide", &P::btnRide)
      .Field("textBtnRide", &P::textBtnRide)
      .Callable("Ride", &P::Ride)
      .Callable("Feed", &P::Feed);
}

void UIDinoAssistActionPanel::OnEnable() {
  if (!explorationManager) explorationManager = ExplorationManager::instance;
  if (!playerManager) playerManager = PlayerManager::instance;
  Set();
}

DinoRideManager* UIDinoAssistActionPanel::RideManager() const {
  PlayerManager* player = playerManager.get();
  return player ? player->GetComponent<DinoRideManager>() : nullptr;
}

void UIDinoAssistActionPanel::DrawRideLabel() {
  DinoRideManager* ride = RideManager();
  if (eng::Label* label = textBtnRide.get())
    label->SetText(ride && ride->isRiding ? CardText("unride", "Un-Ride") : CardText("ride", "Ride"));
}

void UIDinoAssistActionPanel::Set() {
  // Comes first so that a second Set neither doubles the listener nor keeps one on an earlier
  // companion.
  RemoveHealthListener();
  ExplorationManager* field = explorationManager.get();
  DinoBase* body = field ? field->GetDinoAssistBase() : nullptr;
  const DinoDataSO* species = body ? body->dinoData.get() : nullptr;
  if (UIDinoCardStatus* card = dinoCard.get()) {
    if (species) card->SetDinoDexInfo(species);
    if (field) card->SetDinoCustomeName(field->GetDinoAssistStatus());
  }
  DrawRideLabel();
  // The companion's body in the scene decides here: no body means no species, and the button
  // cannot be pressed.
  if (eng::Button* button = btnRide.get()) button->interactable = species && species->isRideable;

  OwnedDinoPtr record = field ? field->playersDinoAssist : nullptr;
  if (!record) return;
  record->OnHealthChanged.Subscribe(
      [this](int current, int max) {
        if (UIProgressBar* bar = dinoHPBar.get()) bar->SetProgress(current, max);
      },
      this);
  // Remembers the record subscribed to, since the companion may be another by the time the
  // listener is removed.
  healthOf_ = record;
  // Fills the bar now instead of waiting for the next health change.
  if (UIProgressBar* bar = dinoHPBar.get()) bar->SetProgress(record->currentHealth, record->maxHealth);
}

void UIDinoAssistActionPanel::RemoveHealthListener() {
  if (healthOf_) healthOf_->OnHealthChanged.UnsubscribeOwner(this);
  healthOf_.reset();
}

void UIDinoAssistActionPanel::Ride() {
  DinoRideManager* ride = RideManager();
  if (!ride) return;
  if (ride->isRiding)
    ride->DetachDinoRide();
  else
    ride->RideDinoAssist();
  // Drawn after the switch because the label's text is picked from the ride manager's isRiding.
  DrawRideLabel();
}

void UIDinoAssistActionPanel::Feed() {
  if (GeneralCanvasManager* hub = GeneralCanvasManager::instance.get()) hub->OpenFeedDinoAssist();
}
