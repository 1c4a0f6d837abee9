/*
 * Shows the companion's hunger on a progress bar and passes the field's hunger-empty and
 * hunger-recovered signals on as its own events, which Reflect exposes as fields. Start subscribes
 * to the managers and to the record of the companion already chosen, then draws its hunger;
 * OnDestroy undoes these subscriptions.
 */
#include "ui/field/UIDinoAssistHungerBar.h"

#include "creatures/ExplorationManager.h"
#include "ranch/PlayerDinoManager.h"
#include "ui/UIProgressBar.h"

void UIDinoAssistHungerBar::Reflect(eng::FieldList<UIDinoAssistHungerBar>& f) {
  f.Field("hungerBar", &UIDinoAssistHungerBar::hungerBar)
      .Field("OnHungerEmpty", &UIDinoAssistHungerBar::OnHungerEmpty)
      .Field("OnHungerNotEmpty", &UIDinoAssistHungerBar::OnHungerNotEmpty);
}

void UIDinoAssistHungerBar::Draw(float current, float max) {
  if (UIProgressBar* bar = hungerBar.get()) bar->SetProgress(current, max);
}

void UIDinoAssistHungerBar::Start() {
  dinoManager = PlayerDinoManager::instance;
  PlayerDinoManager* dinos = dinoManager.get();
  if (dinos) {
    dinos->OnDinoAssistSelected.Subscribe([this](OwnedDinoPtr s) { OnDinoAssistSelected(s); }, this);
    if (OwnedDinoPtr chosen = dinos->selectedAssistDino) {
      chosen->OnHungerChanged.Subscribe([this](float current, float max) { Draw(current, max); }, this);
      // Holds the record that was subscribed to, so OnDestroy can take the listener off it even
      // after another companion is chosen.
      hungerOf_ = chosen;
    }
  }
  field_ = ExplorationManager::instance;
  if (ExplorationManager* field = field_.get()) {
    field->OnHungerDinoEmpty.Subscribe([this] { OnHungerEmpty.Invoke(); }, this);
    field->OnHungerRecoverNotEmpty.Subscribe([this] { OnHungerNotEmpty.Invoke(); }, this);
  }
  // Drawn directly so the bar is right before the first hunger change arrives.
  if (dinos && dinos->selectedAssistDino)
    Draw(dinos->selectedAssistDino->currentHunger, dinos->selectedAssistDino->maxHunger);
}

// With no companion, or one without species data, the bar is drawn at 0 of 99, so empty.
void UIDinoAssistHungerBar::OnDinoAssistSelected(const OwnedDinoPtr& status) {
  if (status && status->data)
    Draw(status->currentHunger, status->maxHunger);
  else
    Draw(0.0f, 99.0f);
}

void UIDinoAssistHungerBar::OnDestroy() {
  // Both field listeners go: one left behind would call into a bar that no
  // longer exists the next time the companion's hunger recovers.
  if (ExplorationManager* field = field_.get()) {
    field->OnHungerDinoEmpty.UnsubscribeOwner(this);
    field->OnHungerRecoverNotEmpty.UnsubscribeOwner(this);
  }
  if (PlayerDinoManager* dinos = dinoManager.get()) dinos->OnDinoAssistSelected.UnsubscribeOwner(this);
  if (hungerOf_) hungerOf_->OnHungerChanged.UnsubscribeOwner(this);
  hungerOf_.reset();
}
