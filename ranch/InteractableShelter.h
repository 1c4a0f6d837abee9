#pragma once
// The two world targets of a pen slot: the pen itself (opens the pen panel)
// and the sign of a locked slot (opens the unlock panel).
#include <vector>

#include "engine/runtime/Runtime.h"
#include "player/InteractableObject.h"
#include "ranch/OwnedDino.h"

class ShelterEntity;

class InteractableShelter : public InteractableObject {
 public:
  eng::Handle<ShelterEntity> entity;
  eng::Handle<eng::GameObject> skinParent;
  eng::Handle<eng::GameObject> activeDinoParent;
  std::vector<OwnedDinoPtr> activeDinos;

  void Interact() override;
  // Replaces the pen model under skinParent with a new one of the template.
  void SetSkin(const eng::TemplateRef& modelTemplate);
  static void DestroyAllChildren(eng::Transform& parent);
  void SpawnAllActiveDinos() {}

  static void Reflect(eng::FieldList<InteractableShelter>& f);
};

class InteractableShelterSign : public InteractableObject {
 public:
  eng::Handle<ShelterEntity> shelterEntity;

  void Interact() override;

  static void Reflect(eng::FieldList<InteractableShelterSign>& f);
};
