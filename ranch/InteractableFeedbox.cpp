/*
 * Opens the feeding panel of the pen this box belongs to, and switches that box's hunger notice on
 * or off.
 */
#include "ranch/InteractableFeedbox.h"

#include "core/hub/PanelHub.h"
#include "core/notifications/NotificationManager.h"
#include "ranch/ShelterEntity.h"

void InteractableFeedbox::Reflect(eng::FieldList<InteractableFeedbox>& f) {
  f.Inherit<InteractableObject>()
      .Field("shelterEntity", &InteractableFeedbox::shelterEntity)
      .Field("notifDinoHunger", &InteractableFeedbox::notifDinoHunger);
}

void InteractableFeedbox::Interact() {
  // The gate comes first, so a refused player gets the toast and no panel.
  if (!IsCanInteract()) {
    if (NotificationManager* toasts = NotificationManager::instance.get()) toasts->MisssionIncompleteYet();
    return;
  }
  ShelterEntity* pen = shelterEntity.get();
  PanelHub* panels = PanelHub::Current();
  // If the pen or the panel hub is gone, nothing opens.
  if (pen && panels) panels->OpenPanelShelterFeedbox(pen->shelterIndexData.get());
}

void InteractableFeedbox::ActivateHungerNotif(bool on) {
  if (eng::GameObject* notice = notifDinoHunger.get()) notice->SetActive(on);
}
