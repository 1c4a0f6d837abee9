/*
 * Handles interactions with a pen and with the sign of a locked one. Both run the same gate first
 * and share one refusal toast, then hand the pen's index data to the panel hub. The pen target can
 * also swap its displayed model.
 */
#include "ranch/InteractableShelter.h"

#include "core/hub/PanelHub.h"
#include "core/notifications/NotificationManager.h"
#include "ranch/ShelterEntity.h"
#include "ranch/ShelterRecord.h"

namespace {
void MissionIncomplete() {
  if (NotificationManager* toasts = NotificationManager::instance.get()) toasts->MisssionIncompleteYet();
}
}  // namespace

void InteractableShelter::Reflect(eng::FieldList<InteractableShelter>& f) {
  f.Inherit<InteractableObject>()
      .Field("entity", &InteractableShelter::entity)
      .Field("skinParent", &InteractableShelter::skinParent)
      .Field("activeDinoParent", &InteractableShelter::activeDinoParent);
}

void InteractableShelter::Interact() {
  if (!IsCanInteract()) return MissionIncomplete();
  ShelterEntity* pen = entity.get();
  if (!pen) return;
  // The update runs before the record is read, so the attack check below sees any change it makes.
  pen->UpdateEntity();
  // A pen without a record counts as not attacked, and its panel still opens.
  if (ShelterRecord* record = pen->GetStatus(); record && record->beingAttacked) {
    if (NotificationManager* toasts = NotificationManager::instance.get())
      toasts->AddWarningToQueue("Your Shelter Being Attacked");
    return;
  }
  if (PanelHub* panels = PanelHub::Current()) panels->OpenPanelShelter(pen->shelterIndexData.get());
}

void InteractableShelter::DestroyAllChildren(eng::Transform& parent) {
  // Loops over a copy of the child list, so changes to the real list cannot upset the iteration.
  for (eng::Transform* child : std::vector<eng::Transform*>(parent.children())) eng::Destroy(child->gameObject());
}

void InteractableShelter::SetSkin(const eng::TemplateRef& modelTemplate) {
  // Without a skinParent this object's own transform is used, and then all of its children are
  // destroyed.
  eng::Transform& parent = skinParent ? skinParent->transform() : transform();
  DestroyAllChildren(parent);
  if (eng::GameObject* model = eng::Instantiate(modelTemplate, &parent)) {
    model->transform().SetLocalPosition(eng::Vec3(0));
    model->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
  }
}

void InteractableShelterSign::Reflect(eng::FieldList<InteractableShelterSign>& f) {
  f.Inherit<InteractableObject>().Field("shelterEntity", &InteractableShelterSign::shelterEntity);
}

void InteractableShelterSign::Interact() {
  if (!IsCanInteract()) return MissionIncomplete();
  ShelterEntity* pen = shelterEntity.get();
  if (!pen) return;
  if (PanelHub* panels = PanelHub::Current()) panels->OpenPanelUnlockShelter(pen->shelterIndexData.get());
}
